// Device and display values: configured at start-up, changed by platform events.
#include "engine/Device.h"

#include "RuntimeState.h"
#include "engine/Log.h"

namespace Engine {
namespace {
// Answers static queries about screen, quality, application and system from the current runtime.
// Values that change while running live in its state and are fetched through S() on each call,
// while platform, memory size and a preset data folder come from Config(). When there is no
// runtime or state, getters return fixed fallbacks and setters do nothing.
Runtime::State* S() { return detail::LiveState(); }
}  // namespace

int Screen::Width() { return S() ? S()->screenWidth : 0; }
int Screen::Height() { return S() ? S()->screenHeight : 0; }
float Screen::Dpi() { return S() ? S()->screenDpi : 0.f; }
ScreenOrientation Screen::Orientation() { return S() ? S()->orientation : ScreenOrientation::Portrait; }
void Screen::SetOrientation(ScreenOrientation orientation) {
  if (S()) S()->orientation = orientation;
}

int SystemInfo::SystemMemorySize() {
  auto* r = Runtime::CurrentOrNull();
  return r ? r->Config().systemMemoryMB : 0;
}

// The conditional applies to the whole && test, so a missing runtime and a headless one both give
// "Null".
std::string SystemInfo::GraphicsDeviceType() {
  auto* r = Runtime::CurrentOrNull();
  return r && !r->Config().headless ? "SDL2 Renderer" : "Null";
}

int QualitySettings::TextureLimit() { return S() ? S()->textureLimit : 0; }
void QualitySettings::SetTextureLimit(int limit) {
  if (S()) S()->textureLimit = limit;
}
int QualitySettings::AntiAliasing() { return S() ? S()->antiAliasing : 0; }
void QualitySettings::SetAntiAliasing(int samples) {
  if (S()) S()->antiAliasing = samples;
}

int Application::TargetFrameRate() { return S() ? S()->targetFrameRate : 60; }
void Application::SetTargetFrameRate(int fps) {
  if (S()) S()->targetFrameRate = fps;
}

RuntimePlatform Application::Platform() {
  auto* r = Runtime::CurrentOrNull();
  return r ? r->Config().platform : RuntimePlatform::LinuxPlayer;
}

bool Application::IsMobilePlatform() {
  RuntimePlatform p = Platform();
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

void Application::Quit() {
  if (auto* r = Runtime::CurrentOrNull()) r->Quit();
}

bool Application::IsValidWebAddress(const std::string& url) {
  // Searching backwards from position 0 can only match at the very beginning, which makes this a
  // prefix test.
  auto starts = [&url](const char* prefix) { return url.rfind(prefix, 0) == 0; };
  if (!starts("http://") && !starts("https://")) return false;
  // The unsigned type matters: as a signed char, a UTF-8 byte such as 0xC3 would be negative,
  // compare below 0x20 and be refused.
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;  // no spaces or control characters
  }
  return true;
}

bool Application::OpenURL(const std::string& url) {
  if (!IsValidWebAddress(url)) {
    Log::Error("OpenURL refused (only http and https addresses are opened): " + url);
    return false;
  }
  Log::Info("OpenURL: " + url);
  auto* r = Runtime::CurrentOrNull();
  return r && r->GetPlatform().OpenURL(url);
}

std::string Application::PersistentDataPath() {
  auto* r = Runtime::CurrentOrNull();
  if (!r) return {};
  // A configured folder wins over the platform's. Without a runtime the result is empty, so
  // callers must check it before building a path.
  if (!r->Config().dataDir.empty()) return r->Config().dataDir;
  return r->GetPlatform().UserDataFolder();
}

}  // namespace Engine
