// The colour transition that the sprite, interface and text colour animations share: every
// active target below the object takes the same colour, stepped once a frame from the first
// target's colour to the goal, on game or unscaled time.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace Zorvan::Utils {

// Target is a component with a colour: Engine::SpriteRenderer or Engine::UI::Image (the two
// instantiations that exist).
template <class Target>
class ColorTransition : public Engine::Component {
 public:
  using ColorTransitionAction = Engine::Event<>::Handler;

  // The targets of the last call: collected again at each call, so that children added or
  // shown since then take part. Handles, because a child may go while a transition runs.
  std::vector<Engine::Handle<Target>> spriteArray;
  Engine::Color startColor;
  Engine::Color targetColor;
  float time = 1;
  float timeColor = 0;  // seconds into the running transition
  Engine::Color tmpColor;
  // Once per transition that reaches its end, and at once for a call that needs none. A
  // transition replaced by a new call or by SetColor never raises it.
  Engine::Event<> OnAnimateColorEnd;

  Engine::Color TargetColor() const { return targetColor; }

  // Every target takes `target` now; a running transition stops without its event.
  virtual void SetColor(Engine::Color target);

 protected:
  static constexpr const char* ROUTINE = "AnimateBackgroundColor";

  virtual Engine::Routine AnimateBackgroundColor() { return Transition(false); }
  virtual Engine::Routine AnimateBackgroundColorUnscaledTime() { return Transition(true); }

  // Starts a transition of `duration` seconds. A duration that is not positive, or an object
  // that is not active (it runs no routines), takes the target at once and raises the event.
  // `warnWhenEmpty` logs an object without targets.
  void BeginTransition(Engine::Color target, float duration, bool unscaled, bool warnWhenEmpty);
  void Collect();
  void Apply(Engine::Color color);
  Engine::Color FirstColor() const;

 private:
  Engine::Routine Transition(bool unscaled);
};

// What the sprite and the interface colour animations offer over the shared transition: a
// game-time and an unscaled-time variant, and a warning for an object without targets.
template <class Target>
class TimedColorAnimation : public ColorTransition<Target> {
 public:
  // Stands still while the game's time scale is 0.
  void AnimateColor(Engine::Color target, float duration = 1) {
    this->BeginTransition(target, duration, false, true);
  }
  // Runs on while the game is paused (the count-down's logo).
  void AnimateColorUnscaledTime(Engine::Color target, float duration = 1) {
    this->BeginTransition(target, duration, true, true);
  }
};

}  // namespace Zorvan::Utils
