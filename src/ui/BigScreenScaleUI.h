// Enlarges its object on big screens, once, when the object is created.
#pragma once

#include "engine/Component.h"
#include "engine/Reflection.h"

namespace Zorvan::GuitarGame::UI {

class BigScreenScaleUI : public Engine::Component {
 public:
  float bigScreenScale = 1;

  void Reflect(Engine::Reflector& r) override;

 protected:
  void Awake() override;
};

}  // namespace Zorvan::GuitarGame::UI
