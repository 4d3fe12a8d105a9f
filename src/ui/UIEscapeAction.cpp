// Raises the back-key event on the key's release.
#include "ui/UIEscapeAction.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::UI {

ENGINE_REGISTER_COMPONENT(UIEscapeAction);

void UIEscapeAction::OnEnable() {
  drivers.push_back(this);
}

void UIEscapeAction::OnDisable() {
  std::erase(drivers, this);
}

// The phone's back key arrives as Escape. A second driver (one kept across scenes beside the
// scene's own) must not close two screens with one press, so only the oldest one raises.
void UIEscapeAction::Update() {
  if (drivers.empty() || drivers.front() != this) return;
  if (Engine::Input::GetKeyUp(Engine::Key::Escape)) OnEscape.Invoke();
}

}  // namespace Zorvan::GuitarGame::UI
