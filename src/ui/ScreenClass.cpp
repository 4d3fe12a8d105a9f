// The screen classes, from the screen's size, density and orientation.
#include "ui/ScreenClass.h"

#include "engine/Device.h"
#include "engine/Runtime.h"

namespace Zorvan::GuitarGame::UI {

namespace {

// The classes are worked out once per runtime and kept in this service: the first query finds
// checked unset and runs Check, and later ones read the stored flags. A direct call of Check
// measures the screen anew. Without a runtime each query answers false.
struct Classes : Engine::Runtime::Service {
  bool checked = false;
  bool isBigScreen = false;
  bool isSmallScreen = false;
  bool isIPhoneX = false;
};

// None without a runtime: there is no screen to classify then.
Classes* Current() {
  Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();
  if (!runtime) return nullptr;
  Classes& classes = runtime->GetService<Classes>();
  if (!classes.checked) ScreenClass::Check();
  return &classes;
}

}  // namespace

void ScreenClass::Check() {
  Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();
  if (!runtime) return;
  Classes& classes = runtime->GetService<Classes>();
  float dpi = Engine::Screen::Dpi();
  if (dpi == 0) dpi = FALLBACK_DPI;
  // Pixels to centimetres: 1080 pixels at 400 dpi are 1080 * 2.54 / 400, about 6.86 cm.
  const float width = static_cast<float>(Engine::Screen::Width()) * 2.54f / dpi;
  const float height = static_cast<float>(Engine::Screen::Height()) * 2.54f / dpi;
  const Engine::ScreenOrientation orientation = Engine::Screen::Orientation();
  const bool portrait = orientation == Engine::ScreenOrientation::Portrait;
  const bool landscapeLeft = orientation == Engine::ScreenOrientation::LandscapeLeft;

  // Portrait is judged by width and landscape left by height. An orientation other than these two
  // counts as big, whatever the size.
  classes.isBigScreen =
      !((portrait && width < BIG_SCREEN_CM) || (landscapeLeft && height < BIG_SCREEN_CM));
  // Here the other dimension is measured, and an orientation other than these two is never small.
  classes.isSmallScreen =
      (portrait && height < SMALL_SCREEN_CM) || (landscapeLeft && width < SMALL_SCREEN_CM);
  classes.isIPhoneX = false;
  classes.checked = true;
}

bool ScreenClass::IsBigScreen() {
  const Classes* classes = Current();
  return classes && classes->isBigScreen;
}

bool ScreenClass::IsSmallScreen() {
  const Classes* classes = Current();
  return classes && classes->isSmallScreen;
}

bool ScreenClass::IsIPhoneX() {
  const Classes* classes = Current();
  return classes && classes->isIPhoneX;
}

}  // namespace Zorvan::GuitarGame::UI
