// A pressable widget that raises its click event when pressed and released on it.
#pragma once

#include "engine/PersistentEvent.h"
#include "engine/Selectable.h"

namespace Engine::UI {

class Button : public Selectable, public IPointerClickHandler {
 public:
  PersistentEvent onClick;

  void OnPointerClick(PointerEventData& data) override;
  // The click as code (and tests) raise it: only while interactable and active.
  void Press();

  void Reflect(Reflector& r) override;
};

}  // namespace Engine::UI
