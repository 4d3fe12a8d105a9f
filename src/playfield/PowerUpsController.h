// The queue of earned power-ups. For now it keeps their types in order; using one does nothing.
#pragma once

#include <deque>

#include "engine/Component.h"
#include "game/GameModel.h"

namespace Zorvan::GuitarGame::Game {

class PowerUpsController : public Engine::Component {
 public:
  void AddPowerUp(GameModel::PowerUpType type) { powerUpsQueue.push_back(type); }
  // Uses the ready power-up if none is active.
  void UsePowerUp() {}
  void ClearPowerUps() { powerUpsQueue.clear(); }
  const std::deque<GameModel::PowerUpType>& Queue() const { return powerUpsQueue; }

 private:
  std::deque<GameModel::PowerUpType> powerUpsQueue;
};

}  // namespace Zorvan::GuitarGame::Game
