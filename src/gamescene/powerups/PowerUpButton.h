// The tap target of a power-up icon: taps reach OnClick only while the component is enabled.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/EventHandlers.h"

namespace Zorvan::GuitarGame::Game {

class PowerUpButton : public Engine::Component, public Engine::IPointerClickHandler {
 public:
  using PowerUpButtonDelegate = std::function<void()>;
  PowerUpButtonDelegate OnClick;

  void OnPointerClick(Engine::PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Zorvan::GuitarGame::Game
