// Frame time read from the live runtime.
#include "engine/Time.h"

#include "RuntimeState.h"

namespace Engine {
namespace {
// Gives access to the frame's times without a runtime at hand. Runtime::Frame updates the clock
// values once per frame and they hold until the next; with no live runtime the getters return
// neutral defaults and the setters do nothing.
Runtime::State* S() { return detail::LiveState(); }
}  // namespace

float Time::DeltaTime() { return S() ? S()->deltaTime : 0.f; }
float Time::UnscaledDeltaTime() { return S() ? S()->unscaledDeltaTime : 0.f; }
double Time::GameTime() { return S() ? S()->gameTime : 0.0; }
double Time::UnscaledTime() { return S() ? S()->unscaledTime : 0.0; }
// Reads the platform clock at the call, so it can move within a frame, unlike the stored realtime.
double Time::RealtimeSinceStartup() {
  auto* r = Runtime::CurrentOrNull();
  return r ? r->GetPlatform().Now() - r->GetState().startTime : 0.0;
}
float Time::TimeScale() { return S() ? S()->timeScale : 1.f; }
void Time::SetTimeScale(float scale) {
  // A negative scale would run gameTime backwards, so it becomes 0.
  if (S()) S()->timeScale = scale < 0 ? 0 : scale;
}
std::int64_t Time::FrameCount() { return S() ? S()->frameCount : 0; }
float Time::MaximumDeltaTime() { return S() ? S()->maximumDeltaTime : 1.f / 3.f; }
void Time::SetMaximumDeltaTime(float seconds) {
  if (S()) S()->maximumDeltaTime = seconds;
}

}  // namespace Engine
