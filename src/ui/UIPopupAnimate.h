// A popup whose hide is animated: "will hide" first, the hide events when the animation ends.
// For now the animation takes no time.
#pragma once

#include "ui/UIPopup.h"

namespace Zorvan::GuitarGame::UI {

class UIPopupAnimate : public UIPopup {
 public:
  void Hide() override { StartHideAnimation(); }
  virtual void StartHideAnimation();
};

}  // namespace Zorvan::GuitarGame::UI
