// Colour transitions over every active interface image of an object and its children, on game
// or unscaled time.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace Zorvan::Utils {

class ColorUIAnimation : public Engine::Component {
 public:
  using ColorTransitionAction = Engine::Event<>::Handler;

  std::vector<Engine::UI::Image*> spriteArray;
  Engine::Color startColor;
  Engine::Color targetColor;
  float time = 1;
  float timeColor = 0;
  Engine::Color tmpColor;
  Engine::Event<> OnAnimateColorEnd;

  Engine::Color TargetColor() const { return targetColor; }

  virtual void SetColor(Engine::Color target);
  void AnimateColor(Engine::Color target, float duration = 1) { Start(target, duration, false); }
  void AnimateColorUnscaledTime(Engine::Color target, float duration = 1) {
    Start(target, duration, true);
  }

 protected:
  virtual Engine::Routine AnimateBackgroundColor();
  virtual Engine::Routine AnimateBackgroundColorUnscaledTime();

 private:
  static constexpr const char* ROUTINE = "ColorTransition";
  void Collect();
  void Apply(Engine::Color c);
  void Start(Engine::Color target, float duration, bool unscaled);
  Engine::Routine Transition(bool unscaled);
};

}  // namespace Zorvan::Utils
