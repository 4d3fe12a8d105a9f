// An optional lane decoration whose icon shrinks a little while the lane is pressed.
#pragma once

#include "engine/Component.h"
#include "engine/Reflection.h"

namespace Zorvan::GuitarGame::Game {

class StringButton : public Engine::Component {
 public:
  void BtnDown();
  void BtnUp();
  void Reflect(Engine::Reflector& r) override;
};

}  // namespace Zorvan::GuitarGame::Game
