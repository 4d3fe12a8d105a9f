// The big screen's scale.
#include "ui/BigScreenScaleUI.h"

#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "ui/ScreenClass.h"

namespace Zorvan::GuitarGame::UI {

ENGINE_REGISTER_COMPONENT(BigScreenScaleUI);

void BigScreenScaleUI::Reflect(Engine::Reflector& r) {
  r.Field("bigScreenScale", bigScreenScale);
}

void BigScreenScaleUI::Awake() {
  if (!ScreenClass::IsBigScreen()) return;
  transform()->SetLocalScale(transform()->LocalScale() * bigScreenScale);
}

}  // namespace Zorvan::GuitarGame::UI
