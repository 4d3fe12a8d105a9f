// Buttons: a click raises onClick while the button is interactable.
#include "engine/Button.h"

#include "engine/TypeRegistry.h"

namespace Engine::UI {

ENGINE_REGISTER_COMPONENT(Button);

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

void Button::Reflect(Reflector& r) {
  Selectable::Reflect(r);
  r.Field("onClick", onClick);
  r.Method("Press", [this] { Press(); });
}

}  // namespace Engine::UI
