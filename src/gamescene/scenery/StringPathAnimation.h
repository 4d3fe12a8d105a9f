// Scrolls a lane's stripes down at the speed of the notes, wrapping back to the top.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace Engine {
class Transform;
}

namespace Zorvan::GuitarGame::Game {

class StringPathAnimation : public Engine::Component {
 public:
  // The child "Stripes", moved along its local y axis.
  Engine::Handle<Engine::Transform> stripes;
  // Top and bottom of the cycle.
  Engine::Vector3 startPos{0, 8, 0};
  Engine::Vector3 targetPosition{0, -9.41f, 0};
  // Phase of the cycle, 0 to 1; kept across songs and pauses.
  float time = 0;

  // One frame of game time.
  void Move(float deltaTime);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Subscription deltaTimeSubscription;
};

}  // namespace Zorvan::GuitarGame::Game
