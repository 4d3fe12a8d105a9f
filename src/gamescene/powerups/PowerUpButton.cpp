// The power-up icon's tap target.
#include "gamescene/powerups/PowerUpButton.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::Game {

// Ties the image's raycast target to the component's enabled state, so a disabled button takes no
// taps; OnPointerClick also checks Enabled() itself and does nothing while OnClick is empty.
ENGINE_REGISTER_COMPONENT(PowerUpButton);

void PowerUpButton::OnEnable() {
  if (auto* image = GetComponent<Engine::UI::Image>()) image->raycastTarget = true;
}

void PowerUpButton::OnDisable() {
  if (auto* image = GetComponent<Engine::UI::Image>()) image->raycastTarget = false;
}

void PowerUpButton::OnPointerClick(Engine::PointerEventData& /*data*/) {
  if (Enabled() && OnClick) OnClick();
}

}  // namespace Zorvan::GuitarGame::Game
