// What the frame loop needs from the machine: a clock, an event source, a data folder and a
// way to open addresses. The SDL2 platform and the headless one implement it.
#pragma once

#include <string>
#include <vector>

#include "engine/Input.h"

namespace Engine {

class Platform {
 public:
  virtual ~Platform() = default;
  // Simulated platforms advance their clock by the frame loop's fixed step.
  virtual bool IsSimulated() const = 0;
  virtual double Now() = 0;  // monotonic seconds
  virtual void AdvanceSimulatedTime(double /*seconds*/) {}
  virtual void SleepUntil(double /*time*/) {}
  virtual void PollEvents(std::vector<PlatformEvent>& /*out*/) {}
  // The per-user data folder, created if needed; empty when there is none.
  virtual std::string UserDataFolder() = 0;
  // Hands an http or https address to the system's browser; false when refused or failed.
  virtual bool OpenURL(const std::string& url) = 0;
  virtual const char* Name() const = 0;
};

}  // namespace Engine
