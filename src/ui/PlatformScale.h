// Scales its object by platform, once, when the object is created.
#pragma once

#include "engine/Component.h"
#include "engine/Reflection.h"

namespace Zorvan::GuitarGame::UI {

class PlatformScale : public Engine::Component {
 public:
  float androidScale = 1;
  // Authored for the other platform; the Android value is the one applied.
  float iOSScale = 1;

  void Reflect(Engine::Reflector& r) override;

 protected:
  void Awake() override;
};

}  // namespace Zorvan::GuitarGame::UI
