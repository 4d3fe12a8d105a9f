// Popup show and hide events.
#include "ui/UIPopup.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::UI {

// Announces a popup's showing and hiding, then switches its object; handlers run before the active
// flag changes, the popup's own event ahead of the class-wide one.
ENGINE_REGISTER_COMPONENT(UIPopup);

void UIPopup::Show() {
  SendShowEvent();
  gameObject()->SetActive(true);
}

// Hiding a hidden popup is not filtered out: the events go out again.
void UIPopup::Hide() {
  SendHideEvent();
  gameObject()->SetActive(false);
}

Engine::GameObject* UIPopup::DefaultButton() const {
  return GetComponent<Engine::UI::Button>() ? gameObject() : nullptr;
}

void UIPopup::SendShowEvent() {
  OnViewShow.Invoke(this);
  OnViewShowStatic.Invoke(this);
}

void UIPopup::SendHideEvent() {
  OnViewHide.Invoke(this);
  OnViewHideStatic.Invoke(this);
}

void UIPopup::SendWillHideEvent() {
  OnViewWillHide.Invoke(this);
}

}  // namespace Zorvan::GuitarGame::UI
