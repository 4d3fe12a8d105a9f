// Routines: C++20 coroutines that a component starts and the frame loop resumes after a wait.
//
//   Engine::Routine CountDown() {
//     for (int i = 3; i > 0; --i) co_await Engine::WaitSecondsRealtime(1);
//     co_await OtherRoutine();   // runs the nested routine to its end
//   }
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

class AsyncOperation;

// What a suspended routine waits for.
struct WaitRequest {
  enum class Kind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until, Async };
  Kind kind = Kind::None;
  double until = 0;          // game or real time to reach
  std::int64_t frame = 0;    // frame in which the wait began
  std::function<bool()> condition;
  std::shared_ptr<AsyncOperation> operation;
};

class Routine {
 public:
  struct promise_type {
    WaitRequest wait;
    std::coroutine_handle<promise_type> parent;  // the routine awaiting this one
    std::coroutine_handle<promise_type> child;   // the routine this one awaits

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto parent = h.promise().parent;
        if (parent) return parent;  // the awaiting routine goes on at once
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it, nested, until it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) noexcept {
    awaiting.promise().child = handle_;
    handle_.promise().parent = awaiting;
    return handle_;
  }
  void await_resume() noexcept {
    if (handle_) {
      auto parent = handle_.promise().parent;
      if (parent) parent.promise().child = {};
    }
    Reset();
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Identifies a started routine, for StopCoroutine.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace detail {
void BeginWait(WaitRequest& wait, WaitRequest::Kind kind);

struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = std::move(request);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame, after the updates.
detail::WaitAwaiter NextFrame();
// Resumes after this frame has been drawn.
detail::WaitAwaiter EndOfFrame();
// Resumes at the first frame whose game time is at least now + seconds: frozen at time scale 0.
detail::WaitAwaiter WaitSeconds(double seconds);
// Resumes after that much real time, whatever the time scale.
detail::WaitAwaiter WaitSecondsRealtime(double seconds);
// Resumes at the first frame where the condition holds (checked once per frame).
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
detail::WaitAwaiter WaitWhile(std::function<bool()> condition);
// Resumes once the operation is done.
detail::WaitAwaiter Await(std::shared_ptr<AsyncOperation> operation);

}  // namespace Engine
