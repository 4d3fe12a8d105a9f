// The play field's voice pool: created silent, routed to the Drums group, handed out round-robin.
#include "gamescene/sound/AudioSourcePool.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::Game {

ENGINE_REGISTER_COMPONENT(AudioSourcePool);

void AudioSourcePool::Awake() {
  poolSize = std::max(0, initPoolSize);
  asList.clear();
  for (int i = 0; i < poolSize; ++i) {
    auto* voice = gameObject()->AddComponent<Engine::AudioSource>();
    voice->SetPlayOnEnable(false);
    asList.emplace_back(voice);
  }
  currentIndex = 0;
}

void AudioSourcePool::Start() {
  Audio::AudioManager* manager = Audio::AudioManager::Instance();
  if (!manager) return;  // no audio service: the voices play straight into Master
  Engine::AudioMixerGroup* drums = manager->GetAudioMixerGroup(Audio::AudioMixerGroupsNames::Drums);
  for (auto& voice : asList) {
    if (voice) voice->SetOutputAudioMixerGroup(drums);
  }
}

Engine::AudioSource* AudioSourcePool::PoolAudioSource() {
  if (poolSize <= 0) return nullptr;
  Engine::AudioSource* voice = asList[std::size_t(currentIndex)].Get();
  currentIndex = (currentIndex + 1) % poolSize;
  return voice;
}

void AudioSourcePool::StopAllAudioSources() {
  for (auto& voice : asList) {
    if (voice) voice->Stop();
  }
}

}  // namespace Zorvan::GuitarGame::Game
