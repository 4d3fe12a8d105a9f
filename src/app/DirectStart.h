// The main menu's play action until the menu itself is built: starts the game on Return or
// Space, on a press anywhere, or after an authored delay.
#pragma once

#include "engine/Component.h"
#include "engine/Reflection.h"

namespace Zorvan::GuitarGame {

class DirectStart : public Engine::Component {
 public:
  float autoStartTime = -1;  // unscaled seconds after start; negative: wait for the player
  bool startOnPress = true;

  // Loads the game scene through the manager, once.
  void PlayBtnClick();

  void Reflect(Engine::Reflector& r) override {
    r.Field("autoStartTime", autoStartTime);
    r.Field("startOnPress", startOnPress);
    r.Method("PlayBtnClick", [this] { PlayBtnClick(); });
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  double startTime = 0;
  bool started = false;
};

}  // namespace Zorvan::GuitarGame
