// Colour transitions over every active sprite renderer of an object and its children, on game
// or unscaled time (the main menu's play button, the map's difficulty bar).
#pragma once

#include "engine/SpriteRenderer.h"
#include "util/ColorTransition.h"

namespace Zorvan::Utils {

class ColorAnimation : public ColorTransition<Engine::SpriteRenderer> {
 public:
  // Stands still while the game's time scale is 0.
  void AnimateColor(Engine::Color target, float duration = 1) {
    BeginTransition(target, duration, false, true);
  }
  // Runs on while the game is paused.
  void AnimateColorUnscaledTime(Engine::Color target, float duration = 1) {
    BeginTransition(target, duration, true, true);
  }
};

}  // namespace Zorvan::Utils
