// Starting, resuming and stopping routines. A routine stopped while it runs finishes its current
// step and is never resumed; its frame is freed when control is back here.
#include <algorithm>
#include <exception>

#include "RuntimeState.h"
#include "engine/AsyncOperation.h"
#include "engine/Log.h"

namespace Engine {

// Runs coroutines for components, one step at a time. Start gives a routine an entry and runs its
// first step at once; after that the two passes of a frame, ResumeFrame and ResumeEndOfFrame, ask
// Due whether the routine's current wait is over and call Resume if so. Stopping only marks an
// entry; Sweep later removes marked entries and destroys their frames. The free functions at the
// end build the waits, stamped with the current frame. An exception that escapes a routine is
// logged here instead of leaving through resume().
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::Error("Routine failed");
  }
}

namespace detail {

namespace {
Runtime::State& CurrentState() { return Runtime::Current().GetState(); }
}  // namespace

void BeginWait(WaitRequest& wait, WaitRequest::Kind kind) {
  wait.kind = kind;
  auto* runtime = Runtime::CurrentOrNull();
  wait.frame = runtime ? runtime->GetState().frameCount : 0;
}

// While a routine awaits another, the wait to check is in the deepest child, though the entry
// holds only the root.
Routine::promise_type& RoutineScheduler::Innermost(Routine::Handle root) {
  Routine::Handle h = root;
  while (h.promise().child) h = h.promise().child;
  return h.promise();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::string name) {
  if (!owner.gameObject() || !owner.gameObject()->ActiveInHierarchy()) {
    Log::Error("Routine not started: object '" +
               (owner.gameObject() ? owner.gameObject()->name() : std::string("?")) +
               "' is inactive");
    return {};
  }
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = &owner;
  entry->root = routine.Release();
  entry->name = std::move(name);
  Entry& e = *entry;
  // The entry is listed before its first step, so the routine can already be stopped from inside
  // it. That step may also start other routines and grow entries_; e stays valid because the
  // vector holds pointers.
  entries_.push_back(std::move(entry));
  RoutineHandle handle{e.id};
  Resume(e);
  return handle;
}

bool RoutineScheduler::Resume(Entry& e) {
  Routine::Handle h = e.root;
  while (h.promise().child) h = h.promise().child;
  // While this is set Sweep frees nothing, so the frame and e outlive the step even if the routine
  // stops itself.
  e.running = true;
  h.resume();
  e.running = false;
  if (e.root.done()) e.stopped = true;
  return !e.stopped;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& e : entries_) {
    if (e->id == handle.id) e->stopped = true;
  }
}

void RoutineScheduler::Stop(const Component& owner, std::string_view name) {
  for (auto& e : entries_) {
    if (e->owner.Get() == &owner && e->name == name) e->stopped = true;
  }
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (auto& e : entries_) {
    if (e->owner.Get() == &owner) e->stopped = true;
  }
}

void RoutineScheduler::StopEverything() {
  for (auto& e : entries_) e->stopped = true;
  Sweep();
}

bool RoutineScheduler::Due(const WaitRequest& w, bool endOfFrame) const {
  const Runtime::State& s = CurrentState();
  using K = WaitRequest::Kind;
  // Drawing comes after the other passes, so a wait made during the updates of frame 10 is due at
  // the end of that same frame.
  if (w.kind == K::EndOfFrame) return endOfFrame && s.frameCount >= w.frame;
  if (endOfFrame) return false;
  // The timed and conditional waits need a newer frame: one made in frame 10 is due in frame 11 at
  // the earliest, even for zero seconds or a condition that already holds.
  bool later = s.frameCount > w.frame;
  switch (w.kind) {
    case K::None: return true;
    case K::NextFrame: return later;
    case K::GameSeconds: return later && s.gameTime >= w.until;
    case K::RealSeconds: return later && s.realtime >= w.until;
    // An empty condition is never due, whereas a wait without an operation counts as done.
    case K::Until: return later && w.condition && w.condition();
    case K::Async: return later && (!w.operation || w.operation->IsDone());
    case K::EndOfFrame: return false;
  }
  return false;
}

void RoutineScheduler::ResumeFrame() {
  const size_t count = entries_.size();  // routines started now wait for their own waits
  for (size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.stopped) continue;
    // The owner is gone, so the routine ends without another step.
    if (!e.owner) {
      e.stopped = true;
      continue;
    }
    if (Due(Innermost(e.root).wait, false)) Resume(e);
  }
  Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
  const size_t count = entries_.size();
  for (size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.stopped || !e.owner) continue;
    WaitRequest& w = Innermost(e.root).wait;
    // A routine resumed here that waits for the end of the frame again is not revisited in
    // this pass: it goes on after the next frame is drawn.
    if (Due(w, true)) Resume(e);
  }
  Sweep();
}

void RoutineScheduler::Sweep() {
  // Frames are destroyed only when no routine is running, so a routine that stopped itself is
  // never freed under its own feet.
  for (auto& e : entries_) {
    if (e->running) return;
  }
  // Destroying a frame runs the destructors of its locals, which may call back into the scheduler,
  // so it waits until entries_ is whole again.
  std::vector<Routine::Handle> dead;
  std::erase_if(entries_, [&dead](const std::unique_ptr<Entry>& e) {
    if (!e->stopped) return false;
    dead.push_back(e->root);
    return true;
  });
  for (Routine::Handle h : dead) h.destroy();
}

}  // namespace detail

detail::WaitAwaiter NextFrame() {
  detail::WaitAwaiter a;
  detail::BeginWait(a.request, WaitRequest::Kind::NextFrame);
  return a;
}

detail::WaitAwaiter EndOfFrame() {
  detail::WaitAwaiter a;
  detail::BeginWait(a.request, WaitRequest::Kind::EndOfFrame);
  return a;
}

detail::WaitAwaiter WaitSeconds(double seconds) {
  detail::WaitAwaiter a;
  detail::BeginWait(a.request, WaitRequest::Kind::GameSeconds);
  auto* runtime = Runtime::CurrentOrNull();
  // The deadline is in game time: made at 2.0, a wait of 0.5 ends in the first later frame with
  // gameTime at 2.5 or more, and a time scale of 0 holds it off.
  a.request.until = (runtime ? runtime->GetState().gameTime : 0) + seconds;
  return a;
}

detail::WaitAwaiter WaitSecondsRealtime(double seconds) {
  detail::WaitAwaiter a;
  detail::BeginWait(a.request, WaitRequest::Kind::RealSeconds);
  auto* runtime = Runtime::CurrentOrNull();
  a.request.until = (runtime ? runtime->GetState().realtime : 0) + seconds;
  return a;
}

detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  detail::WaitAwaiter a;
  detail::BeginWait(a.request, WaitRequest::Kind::Until);
  a.request.condition = std::move(condition);
  return a;
}

detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
  return WaitUntil([c = std::move(condition)] { return !c(); });
}

detail::WaitAwaiter Await(std::shared_ptr<AsyncOperation> operation) {
  detail::WaitAwaiter a;
  detail::BeginWait(a.request, WaitRequest::Kind::Async);
  a.request.operation = std::move(operation);
  return a;
}

}  // namespace Engine
