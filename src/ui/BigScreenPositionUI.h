// Moves its layout rectangle on big screens, once, when the object is created.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"

namespace Zorvan::GuitarGame::UI {

class BigScreenPositionUI : public Engine::Component {
 public:
  Engine::Vector2 bigPosition;

  void Reflect(Engine::Reflector& r) override;

 protected:
  void Awake() override;
};

}  // namespace Zorvan::GuitarGame::UI
