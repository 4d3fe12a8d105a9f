// The screen density assumed when the platform reports none.
#pragma once

namespace Zorvan::GuitarGame::UI {

class ScreenDpi {
 public:
  static inline float FallbackScreenDPI = 96.f;
};

}  // namespace Zorvan::GuitarGame::UI
