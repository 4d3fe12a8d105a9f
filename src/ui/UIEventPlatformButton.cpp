// The platform button's icon choice.
#include "ui/UIEventPlatformButton.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::UI {

// On waking, puts the Android icon on a sprite renderer found in the button or its children;
// without a renderer nothing changes. Clicks and state colours stay with the base class.
ENGINE_REGISTER_COMPONENT(UIEventPlatformButton);

void UIEventPlatformButton::Reflect(Engine::Reflector& r) {
  UIEventButton::Reflect(r);
  r.Field("androidIcon", androidIcon);
  r.Field("iOSIcon", iOSIcon);
}

void UIEventPlatformButton::Awake() {
  if (auto* icon = GetComponentInChildren<Engine::SpriteRenderer>()) icon->SetSprite(androidIcon);
}

}  // namespace Zorvan::GuitarGame::UI
