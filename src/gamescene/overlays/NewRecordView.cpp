// The new-record popup shows the current game's score.
#include "gamescene/overlays/NewRecordView.h"

#include "engine/TypeRegistry.h"
#include "game/GameModel.h"

namespace Zorvan::GuitarGame::Game {

ENGINE_REGISTER_COMPONENT(NewRecordView);

void NewRecordView::Show() {
  UIPopupAnimate::Show();
  if (gameModel) scoreText = std::to_string(gameModel->Score());
  if (scoreLabel) scoreLabel->text = scoreText;
}

}  // namespace Zorvan::GuitarGame::Game
