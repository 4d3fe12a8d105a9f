// The shake routine: random offsets inside a shrinking sphere, one step every 0.05 game seconds.
#include "gamescene/scenery/ShakeEffect.h"

#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::Game {

ENGINE_REGISTER_COMPONENT(ShakeEffect);

void ShakeEffect::Awake() {
  startPos = transform()->LocalPosition();
}

void ShakeEffect::Shake(float time, float amount, float decrease) {
  shakeTime = time;
  shakeAmount = amount;
  decreaseFactor = decrease;
  if (isShaking) StopCoroutine(shakeRoutine);
  isShaking = true;
  shakeRoutine = StartCoroutine(ShakeRoutine());
}

void ShakeEffect::CancelShake() {
  if (isShaking) StopCoroutine(shakeRoutine);
  isShaking = false;
  transform()->SetLocalPosition(startPos);
}

// Routines end with the object's deactivation: the object is put back at rest so that it does
// not stay off-centre when it comes back.
void ShakeEffect::OnDisable() {
  if (isShaking) CancelShake();
}

Engine::Routine ShakeEffect::ShakeRoutine() {
  while (shakeTime > 0) {
    transform()->SetLocalPosition(startPos + Engine::Random::InsideUnitSphere() * shakeAmount);
    shakeTime -= STEP_TIME;
    shakeAmount -= decreaseFactor;
    co_await Engine::WaitSeconds(waitTime);
  }
  transform()->SetLocalPosition(startPos);
  isShaking = false;
}

}  // namespace Zorvan::GuitarGame::Game
