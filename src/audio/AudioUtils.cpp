// The interface sounds' single source and its template.
#include "audio/AudioUtils.h"

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::Audio {

// Keeps one AudioUtils object for interface sounds and plays clips through its single source.
// Instance finds or builds the object, Awake settles the source, and both play methods rely on
// that source, returning silently when it or the clip is none.
ENGINE_REGISTER_COMPONENT(AudioUtils);

Engine::Handle<AudioUtils> AudioUtils::instance;

AudioUtils* AudioUtils::Instance() {
  if (instance) return instance.Get();
  Engine::GameObject* object = nullptr;
  if (Engine::GameObject* prototype = Engine::LoadTemplate(TEMPLATE_PATH)) {
    object = Engine::Instantiate(prototype, nullptr);
  }
  // A bare object has no clips assigned, so its named sounds play nothing until someone sets them.
  if (!object) object = Engine::GameObject::Create("AudioUtils", nullptr);
  object->SetName("AudioUtils");
  object->SetActive(true);
  AudioUtils* utils = object->GetComponent<AudioUtils>();
  if (!utils) utils = object->AddComponent<AudioUtils>();
  instance = utils;
  return utils;
}

void AudioUtils::Awake() {
  // The first component to wake keeps the handle; a later one does not displace it here.
  if (!instance) instance = this;
  Engine::GameObject::DontDestroyOnLoad(gameObject());
  if (!audioSourceFx) audioSourceFx = gameObject()->GetComponent<Engine::AudioSource>();
  if (!audioSourceFx) audioSourceFx = gameObject()->AddComponent<Engine::AudioSource>();
  audioSourceFx->SetLoop(false);
  audioSourceFx->SetPlayOnEnable(false);
  // Interface sounds answer buttons of the pause and result views, while the game is halted.
  audioSourceFx->SetIgnoreListenerPause(true);
}

void AudioUtils::OnDestroy() {
  // Only the registered component clears the handle, so destroying a duplicate leaves Instance
  // working.
  if (instance.Get() == this) instance = nullptr;
}

void AudioUtils::PlayFxSound(const std::shared_ptr<Engine::AudioClip>& clip) {
  if (!audioSourceFx || !clip) return;
  audioSourceFx->SetClip(clip);
  audioSourceFx->Play();
}

void AudioUtils::PlayOneShotFxSound(const std::shared_ptr<Engine::AudioClip>& clip) {
  if (!audioSourceFx || !clip) return;
  audioSourceFx->PlayOneShot(clip);
}

}  // namespace Zorvan::Audio
