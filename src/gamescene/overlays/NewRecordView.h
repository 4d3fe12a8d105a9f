// The popup announcing a new best score.
#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/Reflection.h"
#include "engine/Text.h"
#include "ui/UIPopupAnimate.h"

namespace Zorvan::GuitarGame::Game {

class GameModel;

class NewRecordView : public UI::UIPopupAnimate {
 public:
  // The score shown, written to the label below when there is one.
  std::string scoreText;
  Engine::Handle<Engine::UI::Text> scoreLabel;

  void SetGameModel(GameModel* model) { gameModel = model; }
  void Show() override;

  void Reflect(Engine::Reflector& r) override {
    UIPopupAnimate::Reflect(r);
    r.Field("scoreLabel", scoreLabel);
  }

 private:
  GameModel* gameModel = nullptr;
};

}  // namespace Zorvan::GuitarGame::Game
