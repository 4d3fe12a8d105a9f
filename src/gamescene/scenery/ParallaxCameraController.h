// The game camera's entrance animation, started by the scene.
#pragma once

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Reflection.h"

namespace Zorvan::GuitarGame::Game {

class ParallaxCameraController : public Engine::Component {
 public:
  static constexpr const char* ENTER_STATE = "EnterCamera";

  // Plays the state "EnterCamera" of the state machine on this object.
  void PlayStart();

  void Reflect(Engine::Reflector& r) override;

 protected:
  void Awake() override;

 private:
  Engine::Handle<Engine::Animator> animator;
};

}  // namespace Zorvan::GuitarGame::Game
