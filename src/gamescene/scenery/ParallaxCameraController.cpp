// Starts the camera's entrance.
#include "gamescene/scenery/ParallaxCameraController.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::Game {

// Finds the animator beside it once on waking and plays the entrance state on request, by direct
// call or by reflected name; without an animator the request does nothing.
ENGINE_REGISTER_COMPONENT(ParallaxCameraController);

void ParallaxCameraController::Reflect(Engine::Reflector& r) {
  r.Method("PlayStart", [this] { PlayStart(); });
}

void ParallaxCameraController::Awake() {
  animator = GetComponent<Engine::Animator>();
}

void ParallaxCameraController::PlayStart() {
  if (Engine::Animator* a = animator.Get()) a->Play(ENTER_STATE);
}

}  // namespace Zorvan::GuitarGame::Game
