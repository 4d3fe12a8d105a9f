// The audio source component: a voice on a scene object, with its authored settings, that
// starts when enabled (if asked to) and stops when disabled.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/AudioClip.h"
#include "engine/AudioVoice.h"
#include "engine/Component.h"
#include "engine/Reflection.h"

namespace Engine {

// Clips authored by resource path (res="Audio/Music/Song1").
template <>
struct ResourceTraits<AudioClip> {
  static std::shared_ptr<AudioClip> Load(std::string_view path);
};

class AudioSource : public Component, public AudioVoice {
 public:
  AudioSource() = default;

  bool PlayOnEnable() const { return playOnEnable; }
  void SetPlayOnEnable(bool play) { playOnEnable = play; }

  // Authored fields: clip, volume, pitch, loop, mute, playOnEnable, ignoreListenerPause and
  // outputAudioMixerGroup (a group name of the current mixer; empty for Master).
  void Reflect(Reflector& r) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnEnable = true;
  bool ignoreListenerPause = false;
  std::string outputAudioMixerGroup;
};

}  // namespace Engine
