// The platform's visibility choice.
#include "ui/PlatformActive.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::UI {

// With the default of false an object switches itself off in its own Awake; setting
// isActiveOnAndroid keeps it active.
ENGINE_REGISTER_COMPONENT(PlatformActive);

void PlatformActive::Reflect(Engine::Reflector& r) {
  r.Field("isActiveOnAndroid", isActiveOnAndroid);
  r.Field("isActiveOnIOS", isActiveOnIOS);
}

void PlatformActive::Awake() {
  gameObject()->SetActive(isActiveOnAndroid);
}

}  // namespace Zorvan::GuitarGame::UI
