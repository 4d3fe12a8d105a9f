// The toggles, shown before a song and during pause, that decide which power-ups may be earned.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/Reflection.h"

namespace Zorvan::GuitarGame::Game {

// Declares a picker with up to three toggle buttons, each paired with a particle effect. InitView
// supplies the controller that carries out the toggles and SetGameModel the model that is
// displayed; neither is owned. OnUpdatePosition is static, so listeners need no picker instance to
// subscribe and learn which picker moved from the argument.
class GameController;
class GameModel;

class PowerUpsPicker : public Engine::Component {
 public:
  // Raised with the picker's object after its buttons were laid out.
  static inline Engine::Event<Engine::GameObject*> OnUpdatePosition;

  Engine::Handle<Engine::UI::Image> slowTimeBtn;
  Engine::Handle<Engine::UI::Image> clearWayBtn;
  Engine::Handle<Engine::UI::Image> doubleScoreBtn;
  Engine::Handle<Engine::ParticleSystem> slowTimeFX;
  Engine::Handle<Engine::ParticleSystem> clearWayFX;
  Engine::Handle<Engine::ParticleSystem> doubleScoreFX;
  Engine::Color activeColor{1, 1, 1, 1};
  Engine::Color inactiveColor{1, 1, 1, 0.5f};
  // Distance between the centres of neighbouring buttons; it can be set through Reflect.
  float buttonPadding = 220;

  // Only stores the pointer; until it is called, the toggles change nothing in the game.
  void InitView(GameController* controller) { gameController = controller; }
  void SetGameModel(GameModel* model);
  // Call again after an unlock changes, since the visible buttons are chosen only here.
  void UpdateUnlockedPowerUps();
  void UpdateView();
  void SlowTimeToggle();
  void ClearWayToggle();
  void DoubleScoreToggle();

  void Reflect(Engine::Reflector& r) override {
    r.Field("slowTimeBtn", slowTimeBtn);
    r.Field("clearWayBtn", clearWayBtn);
    r.Field("doubleScoreBtn", doubleScoreBtn);
    r.Field("slowTimeFX", slowTimeFX);
    r.Field("clearWayFX", clearWayFX);
    r.Field("doubleScoreFX", doubleScoreFX);
    r.Field("buttonPadding", buttonPadding);
    // Exposes the toggles by name, so they can be called without a direct C++ reference.
    r.Method("SlowTimeToggle", [this] { SlowTimeToggle(); });
    r.Method("ClearWayToggle", [this] { ClearWayToggle(); });
    r.Method("DoubleScoreToggle", [this] { DoubleScoreToggle(); });
  }

 protected:
  void OnEnable() override;

 private:
  GameController* gameController = nullptr;
  GameModel* gameModel = nullptr;
};

}  // namespace Zorvan::GuitarGame::Game
