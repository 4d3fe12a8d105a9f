// Raises the back-key event on the key's release.
#include "ui/UIEscapeAction.h"

#include "engine/Input.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::UI {

ENGINE_REGISTER_COMPONENT(UIEscapeAction);

// The phone's back key arrives as Escape.
void UIEscapeAction::Update() {
  if (Engine::Input::GetKeyUp(Engine::Key::Escape)) OnEscape.Invoke();
}

}  // namespace Zorvan::GuitarGame::UI
