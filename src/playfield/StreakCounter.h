// The streak display that celebrates every streak bonus. For now it only keeps the model and
// whether it is shown.
#pragma once

#include "engine/Component.h"

namespace Zorvan::GuitarGame::Game {

class GameModel;

class StreakCounter : public Engine::Component {
 public:
  // Screen-shape adjustment, once, when the game controller sets up.
  void Init() {}
  void SetGameModel(GameModel* model) { gameModel = model; }
  void Show(bool /*animate*/) { isHide = false; }
  void Hide(bool /*animate*/) { isHide = true; }
  void StopBonusAnimation() { isBonusAnimating = false; }
  bool IsHide() const { return isHide; }

 private:
  GameModel* gameModel = nullptr;
  bool isHide = true;
  bool isBonusAnimating = false;
};

}  // namespace Zorvan::GuitarGame::Game
