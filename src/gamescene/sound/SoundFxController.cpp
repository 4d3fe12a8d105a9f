// Picks the play field's mistake and crowd clips and plays them on pooled voices.
#include "gamescene/sound/SoundFxController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::Game {

ENGINE_REGISTER_COMPONENT(SoundFxController);

void SoundFxController::Reflect(Engine::Reflector& r) {
  r.Field("mistakeAudio", mistakeAudio);
  r.Field("crowdAudio", crowdAudio);
  r.Method("PlayMistakeSound", [this] { PlayMistakeSound(); });
  r.Method("PlayCrowdSound", [this] { PlayCrowdSound(); });
  r.Method("StopAllAudioSources", [this] { StopAllAudioSources(); });
  r.Method<float>("SetPitchForAllAudioSource", [this](float pitch) { SetPitchForAllAudioSource(pitch); });
}

void SoundFxController::Awake() {
  audioSourcePool = Engine::FindObjectOfType<AudioSourcePool>();
  if (!audioSourcePool) Engine::Log::Error("Missing AudioSourcePool");
}

void SoundFxController::PlayMistakeSound() { PlayRandom(mistakeAudio); }

void SoundFxController::PlayCrowdSound() { PlayRandom(crowdAudio); }

void SoundFxController::PlayRandom(const std::vector<std::shared_ptr<Engine::AudioClip>>& clips) {
  if (clips.empty()) return;  // scene data promises clips; an empty list stays silent
  PlayOneShotPool(clips[std::size_t(Engine::Random::Range(0, int(clips.size())))]);
}

void SoundFxController::PlayOneShotPool(const std::shared_ptr<Engine::AudioClip>& clip) {
  if (!audioSourcePool) return;
  Engine::AudioSource* voice = audioSourcePool->PoolAudioSource();
  if (!voice) return;
  voice->SetVolume(ONE_SHOT_VOLUME);
  // A voice handed out again cuts what it was playing and starts the new clip from its start.
  voice->Stop();
  voice->SetClip(clip);
  voice->Play();
}

void SoundFxController::StopAllAudioSources() {
  if (audioSourcePool) audioSourcePool->StopAllAudioSources();
}

void SoundFxController::SetPitchForAllAudioSource(float pitch) {
  if (!audioSourcePool) return;
  for (auto& voice : audioSourcePool->AsList()) {
    if (voice) voice->SetPitch(pitch);
  }
}

}  // namespace Zorvan::GuitarGame::Game
