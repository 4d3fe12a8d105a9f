// The new-record popup shows the current game's score.
#include "playfield/NewRecordView.h"

#include "app/GameManager.h"
#include "engine/TypeRegistry.h"
#include "game/GameModel.h"

namespace Zorvan::GuitarGame::Game {

ENGINE_REGISTER_COMPONENT(NewRecordView);

void NewRecordView::Show() {
  UIPopupAnimate::Show();
  if (GameModel* model = GameManager::Instance()->currentGameModel.get())
    scoreText = std::to_string(model->Score());
  if (scoreLabel) scoreLabel->text = scoreText;
}

}  // namespace Zorvan::GuitarGame::Game
