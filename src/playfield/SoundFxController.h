// The play field's mistake and crowd sounds on a pool of voices that follow the game speed.
// For now no sound is played; the pitch is kept.
#pragma once

#include <memory>

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace Zorvan::GuitarGame::Game {

class SoundFxController : public Engine::Component {
 public:
  void PlayMistakeSound() {}
  void PlayCrowdSound() {}
  void PlayOneShotPool(std::shared_ptr<Engine::AudioClip> /*clip*/) {}
  void StopAllAudioSources() {}
  void SetPitchForAllAudioSource(float value) { pitch = value; }
  float Pitch() const { return pitch; }

 private:
  float pitch = 1.0f;
};

}  // namespace Zorvan::GuitarGame::Game
