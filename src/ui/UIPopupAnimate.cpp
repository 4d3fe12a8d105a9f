// The animated popup's hide.
#include "ui/UIPopupAnimate.h"

#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::UI {

ENGINE_REGISTER_COMPONENT(UIPopupAnimate);

void UIPopupAnimate::StartHideAnimation() {
  SendWillHideEvent();
  UIPopup::Hide();
}

}  // namespace Zorvan::GuitarGame::UI
