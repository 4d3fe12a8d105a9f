// The frame loop: time, events, starts, input, updates, routines, animation, late updates,
// drawing, end-of-frame routines, destruction and scene loads, in that order.
#include "engine/Runtime.h"

#include <algorithm>

#include "RuntimeState.h"
#include "engine/AudioSettings.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace Engine {
namespace {
// Owns the engine's state and drives it one frame at a time. The constructor fills the state from
// the configuration and makes the runtime current, which is how other engine code finds it; Run
// and Step then call Frame until a quit event or their limit. Frame first settles the clock, then
// passes control through events, lifecycle calls, routines and the hooks registered for each
// phase. The destructor tears the scenes down while the runtime is still current.
Runtime* current = nullptr;
}  // namespace

void LoadPendingScene(Runtime::State& state);  // SceneManager.cpp

Runtime::Runtime(EngineConfig config, std::unique_ptr<Platform> platform)
    : config_(std::move(config)), platform_(std::move(platform)), state_(std::make_unique<State>()) {
  if (current) Log::Error("A second engine runtime was created while one is live");
  current = this;
  State& s = *state_;
  s.persistentScene = std::make_unique<Scene>("DontDestroyOnLoad");
  s.activeScene = std::make_unique<Scene>("Untitled");
  s.templateScene = std::make_unique<Scene>("Templates", /*loaded=*/false);
  s.screenWidth = config_.screenWidth;
  s.screenHeight = config_.screenHeight;
  s.screenDpi = config_.screenDpi;
  s.orientation = config_.orientation;
  s.targetFrameRate = config_.targetFrameRate;
  s.maximumDeltaTime = config_.maximumDeltaTime;
  s.startTime = platform_->Now();
  // -1 matches no frame, as frameCount starts at 0 and rises.
  s.keyDownFrame.fill(-1);
  s.keyUpFrame.fill(-1);
  if (!config_.assetsDir.empty()) Resources::SetRoot(config_.assetsDir);
  AudioSettings::SetOutputSampleRate(config_.audioSampleRate);
  Random::InitState(config_.seed);
}

Runtime::~Runtime() {
  State& s = *state_;
  auto tearDown = [&s](std::unique_ptr<Scene>& scene) {
    if (!scene) return;
    // Each pass detaches the last root, so the loop also takes in roots that are added during the
    // teardown.
    while (!scene->Roots().empty()) {
      GameObject& root = *scene->Roots().back();
      s.lifecycle.TearDown(detail::GameObjectAccess::Detach(root));
    }
  };
  tearDown(s.activeScene);
  tearDown(s.persistentScene);
  // The map holds bare pointers, so it is emptied before the template objects go.
  s.templates.clear();
  tearDown(s.templateScene);
  s.routines.StopEverything();
  while (!services_.empty()) services_.pop_back();
  if (current == this) current = nullptr;
}

Runtime& Runtime::Current() { return *current; }
Runtime* Runtime::CurrentOrNull() { return current; }

int Runtime::AddFrameHook(FramePhase phase, FrameHook hook) {
  int id = nextHookId_++;
  hooks_.push_back({id, phase, std::move(hook)});
  return id;
}

void Runtime::RemoveFrameHook(int id) {
  std::erase_if(hooks_, [id](const HookEntry& h) { return h.id == id; });
}

void Runtime::RunHooks(FramePhase phase) {
  for (size_t i = 0; i < hooks_.size(); ++i) {
    if (hooks_[i].phase == phase) hooks_[i].hook();
  }
}

void Runtime::TakeEvents() {
  State& s = *state_;
  platform_->PollEvents(eventQueue_);
  frameEvents_.clear();
  // The swap gives the loop its own list, so anything added to eventQueue_ while these events are
  // handled waits for the next frame.
  frameEvents_.swap(eventQueue_);
  for (const PlatformEvent& e : frameEvents_) {
    switch (e.type) {
      case PlatformEvent::Type::Quit: quitRequested_ = true; break;
      case PlatformEvent::Type::ApplicationPause: s.lifecycle.BroadcastApplicationPause(e.paused); break;
      case PlatformEvent::Type::ApplicationFocus: s.lifecycle.BroadcastApplicationFocus(e.focused); break;
      case PlatformEvent::Type::KeyDown:
        // A repeated key-down while the key is held keeps the first frame stamp, so a press counts
        // once.
        if (e.key != Key::Unknown && !s.keyHeld[static_cast<size_t>(e.key)]) {
          s.keyHeld[static_cast<size_t>(e.key)] = true;
          s.keyDownFrame[static_cast<size_t>(e.key)] = s.frameCount;
        }
        break;
      case PlatformEvent::Type::KeyUp:
        if (e.key != Key::Unknown) {
          s.keyHeld[static_cast<size_t>(e.key)] = false;
          s.keyUpFrame[static_cast<size_t>(e.key)] = s.frameCount;
        }
        break;
      case PlatformEvent::Type::Resize: ApplyScreen(e.width, e.height, e.dpi); break;
      default: break;
    }
  }
}

void Runtime::ApplyScreen(int width, int height, float dpi) {
  State& s = *state_;
  s.screenWidth = width;
  s.screenHeight = height;
  // A density set in the configuration stands for the screen; otherwise the platform's does.
  if (dpi > 0 && config_.screenDpi <= 0) s.screenDpi = dpi;
}

void Runtime::Frame(double dt) {
  State& s = *state_;
  double unscaled;
  double now;
  if (platform_->IsSimulated()) {
    // A simulated clock is moved by the given step, or by the configured one if dt is 0 or less;
    // on a real clock dt is ignored.
    unscaled = dt > 0 ? dt : config_.fixedDeltaTime;
    platform_->AdvanceSimulatedTime(unscaled);
    now = platform_->Now();
  } else {
    now = platform_->Now();
    // A negative lastFrameTime_ means there is no earlier frame to measure from, so the step is
    // one target frame, 1/60 s at a rate of 60.
    unscaled = lastFrameTime_ < 0 ? 1.0 / std::max(1, s.targetFrameRate) : now - lastFrameTime_;
  }
  lastFrameTime_ = now;

  ++s.frameCount;
  s.unscaledDeltaTime = static_cast<float>(unscaled);
  // The cap comes before the scale: a 0.5 s hitch with a cap of 0.25 and a scale of 0.5 adds 0.125
  // s of game time, while unscaledTime gains the full hitch.
  s.deltaTime = std::min(static_cast<float>(unscaled), s.maximumDeltaTime) * s.timeScale;
  s.gameTime += s.deltaTime;
  s.unscaledTime += unscaled;
  s.realtime = now - s.startTime;

  RunHooks(FramePhase::TimeUpdate);
  TakeEvents();
  RunHooks(FramePhase::PlatformEvents);
  s.lifecycle.RunPendingStarts();
  RunHooks(FramePhase::InputDispatch);
  s.lifecycle.Update();
  s.routines.ResumeFrame();
  RunHooks(FramePhase::Animation);
  s.lifecycle.LateUpdate();
  RunHooks(FramePhase::Render);
  s.routines.ResumeEndOfFrame();
  RunHooks(FramePhase::EndOfFrame);
  // Queued destruction and scene loads are handled once updates, routines and drawing are over, so
  // those passes do not lose their objects to them midway.
  s.lifecycle.ProcessDestroys();
  LoadPendingScene(s);
}

void Runtime::Step(int frames, double dt) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Frame(dt);
}

void Runtime::Run(double maxSeconds) {
  State& s = *state_;
  while (!quitRequested_) {
    double frameStart = platform_->Now();
    Frame();
    // unscaledTime adds up over the runtime's whole life, so frames already stepped use up part of
    // maxSeconds.
    if (maxSeconds > 0 && s.unscaledTime >= maxSeconds) break;
    if (!platform_->IsSimulated() && s.targetFrameRate > 0) {
      platform_->SleepUntil(frameStart + 1.0 / s.targetFrameRate);
    }
  }
}

}  // namespace Engine
