// Injected input: immediate events go straight to the queue; delayed releases and swipe moves
// wait in a per-runtime list that a time-update hook feeds into the queue frame by frame.
#include "engine/InputInjection.h"

#include <vector>

#include "engine/EventSystem.h"
#include "engine/Runtime.h"
#include "engine/ScreenBounds.h"
#include "engine/Time.h"

namespace Engine {
namespace {

// Turns requested taps, swipes, keys and text into platform events on the current runtime's queue.
// The opening event of a gesture is pushed at once, while its later part waits in the Injector
// service as a Pending entry or a SwipeState. Feed runs at each time update, pushes the entries
// that are due and moves each started swipe along. Idle reports whether any such work is still
// waiting.
struct Pending {
  std::int64_t dueFrame = 0;  // pushed at this frame's time update (taken the same frame)
  PlatformEvent event;
};
// A swipe whose press is already queued; elapsed grows only from startFrame on.
struct SwipeState {
  int pointerId;
  Vector2 from, to;
  float seconds;
  std::int64_t startFrame;  // first frame whose time update moves the pointer
  double elapsed = 0;
};

class Injector : public Runtime::Service {
 public:
  Injector() {
    hook_ = Runtime::Current().AddFrameHook(FramePhase::TimeUpdate, [this] { Feed(); });
    EventSystem::Get();  // injected pointers need routing
  }
  // The runtime may no longer be current when the service is destroyed, so it is asked for in the
  // form that can return null.
  ~Injector() override {
    if (auto* r = Runtime::CurrentOrNull()) r->RemoveFrameHook(hook_);
  }
  // With frames 1, a call in frame 10 is due in frame 12, which leaves frame 11 between for the
  // press to be seen alone.
  void Later(PlatformEvent e, int frames) { pending.push_back({Time::FrameCount() + 1 + frames, std::move(e)}); }

  std::vector<Pending> pending;
  std::vector<SwipeState> swipes;

 private:
  void Feed() {
    std::int64_t frame = Time::FrameCount();
    Runtime& r = Runtime::Current();
    // The index stays put after an erase because the next entry slides into its place; entries due
    // together keep the order they were added in.
    for (size_t i = 0; i < pending.size();) {
      if (pending[i].dueFrame <= frame) {
        r.PushEvent(pending[i].event);
        pending.erase(pending.begin() + static_cast<long>(i));
      } else {
        ++i;
      }
    }
    for (size_t i = 0; i < swipes.size();) {
      SwipeState& s = swipes[i];
      if (frame < s.startFrame) {
        ++i;
        continue;
      }
      // Unscaled time keeps a swipe running when game time is slowed or stopped.
      s.elapsed += Time::UnscaledDeltaTime();
      // A duration of zero or less finishes the swipe on its first step.
      float f = s.seconds > 0 ? static_cast<float>(s.elapsed / s.seconds) : 1.f;
      // The small tolerance ends a swipe that float rounding left just short of 1, instead of
      // spending another frame on it.
      if (f >= 1.f - 1e-4f) {
        // The last move goes exactly to the end point before the release. Both events must be
        // pushed before the erase, which invalidates s.
        r.PushEvent(PlatformEvent::PointerMove(s.pointerId, s.to.x, s.to.y));
        r.PushEvent(PlatformEvent::PointerUp(s.pointerId, s.to.x, s.to.y));
        swipes.erase(swipes.begin() + static_cast<long>(i));
        continue;
      }
      // From x 0 to x 100 with f at 0.25, the pointer is at x 25.
      Vector2 p = s.from + (s.to - s.from) * f;
      r.PushEvent(PlatformEvent::PointerMove(s.pointerId, p.x, p.y));
      ++i;
    }
  }
  int hook_ = 0;
};

Injector& I() { return Runtime::Current().GetService<Injector>(); }
void Push(PlatformEvent e) {
  // Called for its side effect: it brings up the Injector, whose constructor also starts the event
  // system that routes the event.
  I();
  Runtime::Current().PushEvent(std::move(e));
}

}  // namespace

void InputInjection::PointerDown(int id, Vector2 p) { Push(PlatformEvent::PointerDown(id, p.x, p.y)); }
void InputInjection::PointerMove(int id, Vector2 p) { Push(PlatformEvent::PointerMove(id, p.x, p.y)); }
void InputInjection::PointerUp(int id, Vector2 p) { Push(PlatformEvent::PointerUp(id, p.x, p.y)); }

void InputInjection::TapAt(Vector2 p, int id) {
  PointerDown(id, p);
  I().Later(PlatformEvent::PointerUp(id, p.x, p.y), 1);
}

std::optional<Vector2> InputInjection::ScreenCenterOf(const GameObject* object) {
  return ScreenBounds::CenterOf(object);
}

bool InputInjection::Tap(const GameObject* object, int id) {
  auto p = ScreenCenterOf(object);
  if (!p) return false;
  TapAt(*p, id);
  return true;
}

void InputInjection::Swipe(Vector2 from, Vector2 to, float seconds, int id) {
  PointerDown(id, from);
  // The two-frame offset matches a Later call with 1, so the press gets a frame of its own before
  // the first move.
  I().swipes.push_back({id, from, to, seconds, Time::FrameCount() + 2});
}

void InputInjection::KeyDown(Key key) { Push(PlatformEvent::KeyDown(key)); }
void InputInjection::KeyUp(Key key) { Push(PlatformEvent::KeyUp(key)); }

void InputInjection::KeyPress(Key key) {
  KeyDown(key);
  I().Later(PlatformEvent::KeyUp(key), 1);
}

void InputInjection::Text(const std::string& text) {
  PlatformEvent e;
  e.type = PlatformEvent::Type::Text;
  e.text = text;
  Push(std::move(e));
}

void InputInjection::ApplicationPause(bool paused) { Push(PlatformEvent::ApplicationPause(paused)); }

bool InputInjection::Idle() {
  auto* r = Runtime::CurrentOrNull();
  // Without a runtime nothing can be waiting, so callers that poll for the end do not hang.
  if (!r) return true;
  Injector& in = r->GetService<Injector>();
  return in.pending.empty() && in.swipes.empty();
}

}  // namespace Engine
