// The queue of earned power-ups shown as icons: the head waits in the ready slot and is used by
// a tap or a swipe; slow time and double score run on a game-time timer, clear way acts at once.
#pragma once

#include <deque>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ParticleSystem.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "game/GameModel.h"
#include "gamescene/powerups/PowerUpIcon.h"

namespace Zorvan::GuitarGame::Game {

class GameController;

class PowerUpsController : public Engine::Component {
 public:
  // None: the icons are built in code, with plain pictures.
  Engine::Handle<PowerUpIcon> powerUpIconTemplate;
  Engine::Handle<Engine::ParticleSystem> slowTimeFX;
  Engine::Handle<Engine::ParticleSystem> clearWayFX;
  Engine::Handle<Engine::ParticleSystem> doubleScoreFX;
  std::deque<PowerUpIcon*> powerUpsQueue;
  Engine::Transform* container = nullptr;
  float iconMargin = 75;
  float topYPos = 0;
  PowerUpIcon* powerUpIconInUse = nullptr;
  bool isPowerUpActive = false;
  float tmpDuration = 0;
  GameController* gameController = nullptr;

  void AddPowerUp(GameModel::PowerUpType type);
  // Uses the ready power-up if none is active (a swipe over the guitar).
  void UsePowerUp();
  void ClearPowerUps();
  // The queued types, head first.
  const std::deque<GameModel::PowerUpType>& Queue() const { return queuedTypes; }

  void Reflect(Engine::Reflector& r) override {
    r.Field("powerUpIconTemplate", powerUpIconTemplate);
    r.Field("slowTimeFX", slowTimeFX);
    r.Field("clearWayFX", clearWayFX);
    r.Field("doubleScoreFX", doubleScoreFX);
  }

 protected:
  void Awake() override;
  void Start() override;

 private:
  PowerUpIcon* SpawnIcon();
  void Use(PowerUpIcon* icon);
  void OnIconHide();
  void ShiftPowerUps();
  Engine::Routine Timer(float duration);
  static void PlayFx(Engine::ParticleSystem* fx);

  std::deque<GameModel::PowerUpType> queuedTypes;
};

}  // namespace Zorvan::GuitarGame::Game
