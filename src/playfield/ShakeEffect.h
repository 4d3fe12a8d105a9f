// Shakes its object on misses, streak bonuses and the clear way. For now it keeps the request
// and does not move the object.
#pragma once

#include "engine/Component.h"

namespace Zorvan::GuitarGame::Game {

class ShakeEffect : public Engine::Component {
 public:
  void Shake(float time, float amount, float decrease) {
    shakeTime = time;
    shakeAmount = amount;
    decreaseFactor = decrease;
  }
  void CancelShake() { shakeTime = 0; }

  float shakeTime = 0;
  float shakeAmount = 0;
  float decreaseFactor = 0;
};

}  // namespace Zorvan::GuitarGame::Game
