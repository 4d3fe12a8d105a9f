// Score, hit rate and song progress over the play field, following the game model.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Reflection.h"
#include "engine/Text.h"

namespace Zorvan::GuitarGame::Game {

class GameModel;

class HUDController : public Engine::Component {
 public:
  Engine::Handle<Engine::UI::Text> scoreLabel;
  Engine::Handle<Engine::UI::Text> hitRateLabel;
  // The filled image CanvasUpdate/ProgressBar, found when created.
  Engine::UI::Image* progressBar = nullptr;

  void SetGameModel(GameModel* model);
  GameModel* Model() const { return gameModel; }

  void UpdateScore();
  void UpdateHitRate();
  void UpdateProgress();

  // ⌊rate · 100⌋ followed by "%", as the HUD and the result view show it.
  static std::string HitRateText(float hitRate);

  void Reflect(Engine::Reflector& r) override {
    r.Field("scoreLabel", scoreLabel);
    r.Field("hitRateLabel", hitRateLabel);
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Unsubscribe();

  GameModel* gameModel = nullptr;
  Engine::Subscription scoreSubscription;
  Engine::Subscription hitRateSubscription;
  Engine::Subscription progressSubscription;
};

}  // namespace Zorvan::GuitarGame::Game
