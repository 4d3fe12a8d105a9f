// Work that completes later on the main thread (a resource load, a web request); routines wait
// on it with Await().
#pragma once

#include <functional>

#include "engine/Event.h"

namespace Engine {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  bool IsDone() const { return done_; }
  float Progress() const { return done_ ? 1.f : progress_; }
  // Raised once, on the main thread, when the operation completes.
  Event<> completed;

  // Called by whoever does the work, on the main thread.
  void SetProgress(float p) { progress_ = p; }
  void Complete() {
    if (done_) return;
    done_ = true;
    completed.Invoke();
  }

 private:
  bool done_ = false;
  float progress_ = 0.f;
};

}  // namespace Engine
