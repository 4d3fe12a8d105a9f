// The lane's hit button: a sprite tinted while the lane is pressed.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {
class SpriteRenderer;
}

namespace Zorvan::GuitarGame::Game {

class HitPanelButton : public Engine::Component {
 public:
  static const Engine::Color upColor;
  static const Engine::Color downColor;

  void BtnUp();
  void BtnDown();
  bool IsDown() const { return isDown; }

 protected:
  void Awake() override;

 private:
  Engine::SpriteRenderer* sprite = nullptr;
  bool isDown = false;
};

}  // namespace Zorvan::GuitarGame::Game
