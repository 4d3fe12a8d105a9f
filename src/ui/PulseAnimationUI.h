// A gentle endless size pulse in real time, unaffected by the game's speed.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Zorvan::GuitarGame::UI {

class PulseAnimationUI : public Engine::Component {
 public:
  Engine::Vector3 scale{1, 1, 1};

 protected:
  void Update() override;
};

}  // namespace Zorvan::GuitarGame::UI
