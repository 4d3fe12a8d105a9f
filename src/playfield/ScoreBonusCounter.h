// The score-bonus multiplier display with its bar. For now it only keeps the model.
#pragma once

#include "engine/Component.h"

namespace Zorvan::GuitarGame::Game {

class GameModel;

class ScoreBonusCounter : public Engine::Component {
 public:
  void SetGameModel(GameModel* model) { gameModel = model; }

 private:
  GameModel* gameModel = nullptr;
};

}  // namespace Zorvan::GuitarGame::Game
