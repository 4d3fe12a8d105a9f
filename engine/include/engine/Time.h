// Frame time as game code sees it: scaled and unscaled frame durations, game time, real time.
#pragma once

#include <cstdint>

namespace Engine {

class Time {
 public:
  // Game frame duration: the unscaled duration (clamped to MaximumDeltaTime) × TimeScale.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  // Game time since start-up: the sum of DeltaTime; stands still at time scale 0.
  static double GameTime();
  static double UnscaledTime();
  // Real seconds since start-up (simulated in headless runs).
  static double RealtimeSinceStartup();
  // A change takes effect from the next frame's durations.
  static float TimeScale();
  static void SetTimeScale(float scale);
  static std::int64_t FrameCount();
  static float MaximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
};

}  // namespace Engine
