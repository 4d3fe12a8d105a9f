// Toggles: the value, its check mark and the change event, raised only on a real change.
#include "engine/Toggle.h"

#include "engine/TypeRegistry.h"
#include "engine/Value.h"

namespace Engine::UI {

// Adds an on/off value to a Selectable. Clicks and SetIsOn go through Set, which stores the value,
// updates the mark and then raises the event.
ENGINE_REGISTER_COMPONENT(Toggle);

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
  if (isOn_ == value) return;
  isOn_ = value;
  UpdateGraphic();
  // Comes last, so listeners already see the new value and mark.
  if (notify) onValueChanged.Invoke(Value(value));
}

void Toggle::UpdateGraphic() {
  // Hides the mark through its alpha alone, leaving its object active.
  if (Graphic* g = graphic.Get()) g->tint.a = isOn_ ? 1.f : 0.f;
}

void Toggle::Awake() {
  Selectable::Awake();
  // Reflect binds isOn_ directly, bypassing Set, so the mark is matched to the value here.
  UpdateGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::Reflect(Reflector& r) {
  Selectable::Reflect(r);
  r.Field("isOn", isOn_);
  r.Field("graphic", graphic);
  r.Field("onValueChanged", onValueChanged);
  r.Method<bool>("SetIsOn", [this](bool v) { SetIsOn(v); });
}

}  // namespace Engine::UI
