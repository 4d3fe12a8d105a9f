// One clip being played on an object tree: its time, its curves bound to the properties they
// drive, and the events passed as time moves on. Shared by Animation and Animator.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Handle.h"

namespace Engine {

class Component;
class GameObject;
class Transform;

class ClipPlayback {
 public:
  // Binds the clip's curves to the objects below `root` and rewinds to 0. Curves whose target
  // is missing are skipped, with a warning the first time a clip meets `warned` (a player's
  // list of clips already reported).
  void Start(std::shared_ptr<const AnimationClip> clip, GameObject& root,
             std::vector<const AnimationClip*>& warned);
  void Clear();

  // Moves on by `delta` seconds of clip time (never backwards), applies the curves there and
  // fires every event whose time was passed: once each, once per loop in loops, and also when
  // the step jumps past the end of a clip that does not loop. The first step after Start
  // includes time 0. Events stop as soon as one of them switches `owner` off or restarts this
  // playback.
  void Advance(double delta, Component& owner);
  // Applies the curves at the current time without moving or firing events.
  void Sample();

  const AnimationClip* Clip() const { return clip_.get(); }
  double Time() const { return time_; }
  void SetTime(double time) { time_ = time < 0 ? 0 : time; }
  bool Started() const { return started_; }
  // Time over the clip's length; a missing or zero-length clip counts as one second long.
  double NormalizedTime() const;
  double EffectiveLength() const;
  // A clip that does not loop has reached its end.
  bool ReachedEnd() const;
  // Changes on every Start and Clear: lets callers see that an event restarted the playback.
  std::uint32_t Generation() const { return generation_; }

 private:
  struct Binding {
    enum class Kind : std::uint8_t { Position, Scale, Euler, Active, Enabled, Float, Bool, Vector2, Vector3, Color };
    Kind kind = Kind::Position;
    Handle<Transform> transform;
    Handle<GameObject> object;
    Handle<Component> component;
    void* field = nullptr;
    int curves[4] = {-1, -1, -1, -1};  // index into the clip's curves, per channel
  };

  double SampleTime(double time) const;
  void Apply(double time);
  void FireEvents(double from, double to, bool includeFrom, Component& owner);

  std::shared_ptr<const AnimationClip> clip_;
  std::vector<Binding> bindings_;
  std::vector<std::pair<double, int>> due_;  // events passed in one step: (time, index)
  double time_ = 0;
  bool started_ = false;
  std::uint32_t generation_ = 0;
};

}  // namespace Engine
