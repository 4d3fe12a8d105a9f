// The screen's size classes (big, small, notched) that layout components read to fit phones and
// tablets, kept per runtime.
#pragma once

namespace Zorvan::GuitarGame::UI {

class ScreenClass {
 public:
  static constexpr float FALLBACK_DPI = 96.f;
  static constexpr float BIG_SCREEN_CM = 11.f;
  static constexpr float SMALL_SCREEN_CM = 8.f;

  // Classifies the screen from its size in centimetres and its orientation. The classes are
  // read from then on; a reading before any check classifies the screen first.
  static void Check();

  // False only for a portrait screen under 11 cm wide or a landscape-left one under 11 cm high.
  static bool IsBigScreen();
  // A portrait screen under 8 cm high or a landscape-left one under 8 cm wide.
  static bool IsSmallScreen();
  // A notched phone; never, on the platforms this game runs on.
  static bool IsIPhoneX();
};

}  // namespace Zorvan::GuitarGame::UI
