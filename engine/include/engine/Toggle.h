// An on/off widget: a click flips it; the change event fires only when the state changes.
#pragma once

#include "engine/PersistentEvent.h"
#include "engine/Selectable.h"

namespace Engine::UI {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  // Shown while on (its tint's alpha follows the state).
  Handle<Graphic> graphic;
  // Raised with the new state (a bool) after every change.
  PersistentEvent onValueChanged;

  bool IsOn() const { return isOn_; }
  // Notifies only when the value changes.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void OnPointerClick(PointerEventData& data) override;
  void Reflect(Reflector& r) override;

 protected:
  void Awake() override;

 private:
  void Set(bool value, bool notify);
  void UpdateGraphic();
  bool isOn_ = true;
};

}  // namespace Engine::UI
