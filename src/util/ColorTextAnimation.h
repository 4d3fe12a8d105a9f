// Colour transitions over every active sprite renderer of an object and its children, given a
// duration or a speed, on game time; an object without renderers is not reported.
#pragma once

#include "engine/SpriteRenderer.h"
#include "util/ColorTransition.h"

namespace Zorvan::Utils {

class ColorTextAnimation : public ColorTransition<Engine::SpriteRenderer> {
 public:
  void AnimateColorWithTime(Engine::Color target, float duration = 1) {
    BeginTransition(target, duration, false, false);
  }
  // `speed` is the change per second of the colour channel that changes most, so that a full
  // swing of one channel (0 to 1) takes 1 / speed seconds; a speed that is not positive takes
  // the target at once.
  void AnimateColorWithSpeed(Engine::Color target, float speed = 1);
};

}  // namespace Zorvan::Utils
