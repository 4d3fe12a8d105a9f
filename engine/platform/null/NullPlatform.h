// The headless platform: a simulated clock stepped by the frame loop, no window, events only
// from injection, and opened addresses recorded instead of shown.
#pragma once

#include <string>
#include <vector>

#include "engine/Platform.h"

namespace Engine {

class NullPlatform : public Platform {
 public:
  explicit NullPlatform(std::string dataFolder = {}) : dataFolder_(std::move(dataFolder)) {}

  bool IsSimulated() const override { return true; }
  double Now() override { return now_; }
  void AdvanceSimulatedTime(double seconds) override { now_ += seconds; }
  std::string UserDataFolder() override;
  bool OpenURL(const std::string& url) override {
    openedUrls.push_back(url);
    return true;
  }
  const char* Name() const override { return "null"; }

  std::vector<std::string> openedUrls;

 private:
  double now_ = 0;
  std::string dataFolder_;
};

// The per-user data folder that the desktop platform uses too: $XDG_DATA_HOME (or
// ~/.local/share) + "/Zorvan/GuitarGame/".
std::string DefaultUserDataFolder();

}  // namespace Engine
