// The platform's scale.
#include "ui/PlatformScale.h"

#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::UI {

// Awake replaces the local scale instead of multiplying it, so an authored 2 with an androidScale
// of 1.5 ends at 1.5 on each axis.
ENGINE_REGISTER_COMPONENT(PlatformScale);

void PlatformScale::Reflect(Engine::Reflector& r) {
  r.Field("androidScale", androidScale);
  r.Field("iOSScale", iOSScale);
}

void PlatformScale::Awake() {
  transform()->SetLocalScale(Engine::Vector3{1, 1, 1} * androidScale);
}

}  // namespace Zorvan::GuitarGame::UI
