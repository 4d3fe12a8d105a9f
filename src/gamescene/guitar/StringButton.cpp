// Scales the "Icon" child on press and release.
#include "gamescene/guitar/StringButton.h"

#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::Game {

// Shrinks the icon to 0.9 on press and restores it on release; both scales are absolute, so
// repeated presses do not add up, and a missing icon is skipped.
ENGINE_REGISTER_COMPONENT(StringButton);

void StringButton::Reflect(Engine::Reflector& r) {
  r.Method("BtnDown", [this] { BtnDown(); });
  r.Method("BtnUp", [this] { BtnUp(); });
}

void StringButton::BtnDown() {
  if (Engine::Transform* icon = transform()->Find("Icon")) icon->SetLocalScale({0.9f, 0.9f, 1});
}

void StringButton::BtnUp() {
  if (Engine::Transform* icon = transform()->Find("Icon")) icon->SetLocalScale({1, 1, 1});
}

}  // namespace Zorvan::GuitarGame::Game
