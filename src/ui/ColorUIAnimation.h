// Colour transitions over every active interface image of an object and its children, on game
// or unscaled time.
#pragma once

#include "engine/Image.h"
#include "util/ColorTransition.h"

namespace Zorvan::Utils {

class ColorUIAnimation : public ColorTransition<Engine::UI::Image> {
 public:
  // Stands still while the game's time scale is 0.
  void AnimateColor(Engine::Color target, float duration = 1) {
    BeginTransition(target, duration, false, true);
  }
  // Runs on while the game is paused (the count-down's logo).
  void AnimateColorUnscaledTime(Engine::Color target, float duration = 1) {
    BeginTransition(target, duration, true, true);
  }
};

}  // namespace Zorvan::Utils
