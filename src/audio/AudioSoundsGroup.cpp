// A sound group keeps itself across scene changes.
#include "audio/AudioSoundsGroup.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::Audio {

ENGINE_REGISTER_COMPONENT(AudioSoundsGroup);

void AudioSoundsGroup::Awake() { Engine::GameObject::DontDestroyOnLoad(gameObject()); }

}  // namespace Zorvan::Audio
