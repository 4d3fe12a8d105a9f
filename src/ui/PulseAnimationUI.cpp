// The pulse: up by a tenth and back once a second.
#include "ui/PulseAnimationUI.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::UI {

ENGINE_REGISTER_COMPONENT(PulseAnimationUI);

void PulseAnimationUI::Update() {
  const float s =
      1.f + Engine::Mathf::PingPong(static_cast<float>(Engine::Time::UnscaledTime()) * 0.2f, 0.1f);
  scale.x = s;
  scale.y = s;
  scale.z = 1.f;
  transform()->SetLocalScale(scale);
}

}  // namespace Zorvan::GuitarGame::UI
