// A sprite button whose icon is picked by the platform when it is created.
#pragma once

#include <memory>

#include "engine/Sprite.h"
#include "ui/UIEventButton.h"

namespace Zorvan::GuitarGame::UI {

class UIEventPlatformButton : public UIEventButton {
 public:
  std::shared_ptr<Engine::Sprite> androidIcon;
  // Authored for the other platform; the Android icon is the one shown.
  std::shared_ptr<Engine::Sprite> iOSIcon;

  void Reflect(Engine::Reflector& r) override;

 protected:
  void Awake() override;
};

}  // namespace Zorvan::GuitarGame::UI
