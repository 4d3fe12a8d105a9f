// The engine instance: configuration, the platform, the frame loop and its phases.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Platform.h"

namespace Engine {

class KeyValueStore;

struct EngineConfig {
  bool headless = true;
  std::string assetsDir;  // empty: the caller sets Resources' root itself
  std::string dataDir;    // empty: the platform's per-user data folder
  int screenWidth = 540;
  int screenHeight = 960;
  float screenDpi = 0;  // 0: unknown
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  int systemMemoryMB = 4096;
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  int audioSampleRate = 48000;
  int audioBlockFrames = 512;
  std::uint32_t seed = 1;
  double fixedDeltaTime = 1.0 / 60.0;  // the simulated clock's step
  float maximumDeltaTime = 1.f / 3.f;
  int targetFrameRate = 60;
};

// Points in the frame where engine areas (audio, input, animation, drawing) do their work.
enum class FramePhase { TimeUpdate, PlatformEvents, InputDispatch, Animation, Render, EndOfFrame };

class Runtime {
 public:
  Runtime(EngineConfig config, std::unique_ptr<Platform> platform);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The live runtime; there is one at a time.
  static Runtime& Current();
  static Runtime* CurrentOrNull();

  const EngineConfig& Config() const { return config_; }
  EngineConfig& MutableConfig() { return config_; }
  Platform& GetPlatform() { return *platform_; }

  // One frame. Simulated platforms advance by `dt` (the fixed step when negative); real ones
  // measure the time since the previous frame.
  void Frame(double dt = -1);
  void Step(int frames, double dt = -1);
  // Frames until Quit, or until `maxSeconds` of unscaled time when positive. Real platforms are
  // paced at the target frame rate; simulated ones run as fast as they can.
  void Run(double maxSeconds = -1);
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // The platform event queue: events pushed here (by the platform or injected) are taken at
  // the next frame's event phase.
  void PushEvent(PlatformEvent event) { eventQueue_.push_back(std::move(event)); }
  const std::vector<PlatformEvent>& FrameEvents() const { return frameEvents_; }
  // The screen's size in pixels and its density (dpi 0: unknown, kept as it was), as a Resize
  // event brings them; for the display device when it opens, before any frame.
  void ApplyScreen(int width, int height, float dpi);

  using FrameHook = std::function<void()>;
  int AddFrameHook(FramePhase phase, FrameHook hook);
  void RemoveFrameHook(int id);

  // Areas keep their per-runtime state here, created on first use and destroyed with the
  // runtime, after the scenes are torn down (their components may still call them), newest
  // first.
  struct Service {
    virtual ~Service() = default;
  };
  template <class S>
  S& GetService() {
    for (auto& s : services_) {
      if (auto* p = dynamic_cast<S*>(s.get())) return *p;
    }
    services_.push_back(std::make_unique<S>());
    return static_cast<S&>(*services_.back());
  }

  struct State;
  State& GetState() { return *state_; }

 private:
  void RunHooks(FramePhase phase);
  void TakeEvents();

  EngineConfig config_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<State> state_;
  std::vector<PlatformEvent> eventQueue_;
  std::vector<PlatformEvent> frameEvents_;
  struct HookEntry {
    int id;
    FramePhase phase;
    FrameHook hook;
  };
  std::vector<HookEntry> hooks_;
  int nextHookId_ = 1;
  bool quitRequested_ = false;
  double lastFrameTime_ = -1;
  std::vector<std::unique_ptr<Service>> services_;
};

}  // namespace Engine
