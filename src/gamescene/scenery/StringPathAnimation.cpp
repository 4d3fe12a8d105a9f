// The stripes' cycle, driven by the game model's frame time.
#include "gamescene/scenery/StringPathAnimation.h"

#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "game/GameModel.h"

namespace Zorvan::GuitarGame::Game {

// Turns each game-time step from the model into a phase and sets the stripes' height from it,
// listening only while enabled.
ENGINE_REGISTER_COMPONENT(StringPathAnimation);

void StringPathAnimation::Awake() {
  stripes = transform()->Find("Stripes");
}

void StringPathAnimation::OnEnable() {
  deltaTimeSubscription = GameModel::OnDeltaTimeChange.Add([this](float dt) { Move(dt); });
}

void StringPathAnimation::OnDisable() {
  GameModel::OnDeltaTimeChange.Remove(deltaTimeSubscription);
}

void StringPathAnimation::Move(float deltaTime) {
  time += deltaTime / GameModel::FALLING_TIME_DOTS;
  // Subtracting 1 rather than resetting keeps the overshoot: 0.98 plus 0.05 goes on at 0.03.
  if (time > 1) time -= 1;
  if (!stripes) return;
  Engine::Transform* t = stripes.Get();
  Engine::Vector3 position = t->LocalPosition();
  // With the default ends, phase 0.5 gives 8 - 17.41 * 0.5 = -0.705.
  position.y = startPos.y + (targetPosition.y - startPos.y) * time;
  t->SetLocalPosition(position);
}

}  // namespace Zorvan::GuitarGame::Game
