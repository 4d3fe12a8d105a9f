// The play field's mistake and crowd sounds, played on voices of the scene's pool.
#pragma once

#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "gamescene/sound/AudioSourcePool.h"

namespace Zorvan::GuitarGame::Game {

class SoundFxController : public Engine::Component {
 public:
  static constexpr float ONE_SHOT_VOLUME = 0.4f;

  // On a miss (the game controller keeps them at least 0.7 s of game time apart).
  void PlayMistakeSound();
  // On a streak bonus.
  void PlayCrowdSound();
  void PlayOneShotPool(const std::shared_ptr<Engine::AudioClip>& clip);
  // At each song start and when leaving the song.
  void StopAllAudioSources();
  // Follows the game speed: 1 normally, 0.6 in slow time, values between while it changes.
  void SetPitchForAllAudioSource(float pitch);

  std::vector<std::shared_ptr<Engine::AudioClip>> mistakeAudio;
  std::vector<std::shared_ptr<Engine::AudioClip>> crowdAudio;

  AudioSourcePool* Pool() const { return audioSourcePool.Get(); }

  void Reflect(Engine::Reflector& r) override;

 protected:
  void Awake() override;

 private:
  void PlayRandom(const std::vector<std::shared_ptr<Engine::AudioClip>>& clips);
  Engine::Handle<AudioSourcePool> audioSourcePool;
};

}  // namespace Zorvan::GuitarGame::Game
