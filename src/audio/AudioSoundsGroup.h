// A named set of sounds that the audio manager loads and unloads together.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "audio/AudioNames.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"

namespace Zorvan::Audio {

// One clip and the name it is played by.
struct Sound {
  std::shared_ptr<Engine::AudioClip> audioClip;
  SoundNames soundName = SoundNames::Null;

  Sound() = default;
  Sound(std::shared_ptr<Engine::AudioClip> clip, SoundNames name) : audioClip(std::move(clip)), soundName(name) {}

  void Reflect(Engine::Reflector& r) {
    r.Field("audioClip", audioClip);
    r.Field("soundName", soundName);
  }
};

class AudioSoundsGroup : public Engine::Component {
 public:
  std::vector<Sound> audioSourceList;
  AudioSoundsGroupNames groupName = AudioSoundsGroupNames::GameGroup;

  void Reflect(Engine::Reflector& r) override {
    r.Field("audioSourceList", audioSourceList);
    r.Field("groupName", groupName);
  }

 protected:
  // Groups outlive scene changes like the manager that loads them.
  void Awake() override;
};

}  // namespace Zorvan::Audio
