// Shows or hides its object by platform, once, when the object is created.
#pragma once

#include "engine/Component.h"
#include "engine/Reflection.h"

namespace Zorvan::GuitarGame::UI {

class PlatformActive : public Engine::Component {
 public:
  bool isActiveOnAndroid = false;
  // Authored for the other platform; the Android value is the one applied.
  bool isActiveOnIOS = false;

  void Reflect(Engine::Reflector& r) override;

 protected:
  void Awake() override;
};

}  // namespace Zorvan::GuitarGame::UI
