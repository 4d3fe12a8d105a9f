// The desktop platform on SDL2: wall clock, input and window events, per-user data folder.
#pragma once

#include <string>
#include <vector>

#include "engine/Platform.h"

namespace Engine {

class SdlPlatform : public Platform {
 public:
  SdlPlatform();
  ~SdlPlatform() override;
  // False when SDL could not start (no display, no driver): the caller falls back to headless.
  bool Ok() const { return ok_; }

  bool IsSimulated() const override { return false; }
  double Now() override;
  void SleepUntil(double time) override;
  void PollEvents(std::vector<PlatformEvent>& out) override;
  std::string UserDataFolder() override;
  bool OpenURL(const std::string& url) override;
  const char* Name() const override { return "sdl2"; }

  // Height of the drawable area, for turning SDL's y-down positions into y-up ones.
  void SetViewHeight(int height) { viewHeight_ = height; }
  void SetViewSize(int width, int height) {
    viewWidth_ = width;
    viewHeight_ = height;
  }
  // Drawable pixels per window point (high-DPI windows), applied to mouse positions.
  void SetPointerScale(float scale) { pointerScale_ = scale > 0 ? scale : 1.f; }

 private:
  bool ok_ = false;
  double frequency_ = 1;
  int viewWidth_ = 540, viewHeight_ = 960;
  float pointerScale_ = 1.f;
};

// True when a display can be reached (a window could be opened).
bool SdlDisplayAvailable();

}  // namespace Engine
