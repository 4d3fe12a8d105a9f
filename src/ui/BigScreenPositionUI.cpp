// The big screen's anchored position.
#include "ui/BigScreenPositionUI.h"

#include "engine/RectTransform.h"
#include "engine/TypeRegistry.h"
#include "ui/ScreenClass.h"

namespace Zorvan::GuitarGame::UI {

// On a big screen Awake replaces the authored anchored position with bigPosition; elsewhere, or
// when the transform is not a RectTransform, the layout stays as it is.
ENGINE_REGISTER_COMPONENT(BigScreenPositionUI);

void BigScreenPositionUI::Reflect(Engine::Reflector& r) {
  r.Field("bigPosition", bigPosition);
}

void BigScreenPositionUI::Awake() {
  if (!ScreenClass::IsBigScreen()) return;
  if (auto* rect = dynamic_cast<Engine::RectTransform*>(transform()))
    rect->SetAnchoredPosition(bigPosition);
}

}  // namespace Zorvan::GuitarGame::UI
