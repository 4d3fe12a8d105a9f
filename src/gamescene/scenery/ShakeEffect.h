// Shakes its object around its rest position on misses, streak bonuses and the clear way.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace Zorvan::GuitarGame::Game {

class ShakeEffect : public Engine::Component {
 public:
  // Game seconds between two steps of a shake.
  static constexpr float WAIT_TIME = 0.05f;
  // Budget used by one step.
  static constexpr float STEP_TIME = 0.02f;

  // Local position at rest, taken when the component is created.
  Engine::Vector3 startPos;
  // Remaining shake budget.
  float shakeTime = 0;
  // Current amplitude.
  float shakeAmount = 0;
  // Amplitude lost per step.
  float decreaseFactor = 0;
  float waitTime = WAIT_TIME;

  // Replaces a running shake.
  void Shake(float shakeTime, float shakeAmount, float decreaseFactor);
  void CancelShake();
  bool IsShaking() const { return isShaking; }

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  Engine::Routine ShakeRoutine();

  Engine::RoutineHandle shakeRoutine;
  bool isShaking = false;
};

}  // namespace Zorvan::GuitarGame::Game
