// The device and display: screen size and density, orientation, memory, platform kind,
// frame-rate target, quality switches, opening addresses and quitting.
#pragma once

#include <string>

namespace Engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };

class Screen {
 public:
  static int Width();
  static int Height();
  // Dots per inch; 0 when the platform does not know.
  static float Dpi();
  static ScreenOrientation Orientation();
  static void SetOrientation(ScreenOrientation orientation);
};

class SystemInfo {
 public:
  static int SystemMemorySize();  // MB
  static std::string GraphicsDeviceType();
};

class QualitySettings {
 public:
  // 0 full-resolution textures, 1 half resolution.
  static int TextureLimit();
  static void SetTextureLimit(int limit);
  static int AntiAliasing();
  static void SetAntiAliasing(int samples);
};

class Application {
 public:
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  static RuntimePlatform Platform();
  // The "Android values" apply on mobile platforms.
  static bool IsMobilePlatform();
  static void Quit();
  // Only http and https addresses are handed on (and logged as "OpenURL: " + address);
  // anything else is refused and logged as refused.
  static bool OpenURL(const std::string& url);
  static std::string PersistentDataPath();
  static bool IsValidWebAddress(const std::string& url);
};

}  // namespace Engine
