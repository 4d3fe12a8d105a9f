// The level title over the play field; its entrance animation calls for the lightning sound.
#pragma once

#include <memory>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Reflection.h"

namespace Zorvan::GuitarGame::Game {

class TitleView : public Engine::Component {
 public:
  std::shared_ptr<Engine::AudioClip> startGameSound;

  void PlayLightningSound();

  void Reflect(Engine::Reflector& r) override {
    r.Field("startGameSound", startGameSound);
    r.Method("PlayLightningSound", [this] { PlayLightningSound(); });
  }
};

}  // namespace Zorvan::GuitarGame::Game
