// Score, hit rate and song progress over the play field, following the game model. For now it
// only keeps the model.
#pragma once

#include "engine/Component.h"

namespace Zorvan::GuitarGame::Game {

class GameModel;

class HUDController : public Engine::Component {
 public:
  void SetGameModel(GameModel* model) { gameModel = model; }
  GameModel* Model() const { return gameModel; }

 private:
  GameModel* gameModel = nullptr;
};

}  // namespace Zorvan::GuitarGame::Game
