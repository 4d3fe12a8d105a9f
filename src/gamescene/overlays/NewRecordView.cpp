// The new-record popup shows the current game's score.
#include "gamescene/overlays/NewRecordView.h"

#include "engine/TypeRegistry.h"
#include "game/GameModel.h"
#include "gamescene/GameSceneHost.h"

namespace Zorvan::GuitarGame::Game {

ENGINE_REGISTER_COMPONENT(NewRecordView);

void NewRecordView::Show() {
  UIPopupAnimate::Show();
  GameSceneHost* host = GameSceneHost::Instance();
  if (GameModel* model = host ? host->CurrentGameModel().get() : nullptr)
    scoreText = std::to_string(model->Score());
  if (scoreLabel) scoreLabel->text = scoreText;
}

}  // namespace Zorvan::GuitarGame::Game
