// The audio source component: authored settings go to its voice when it is created.
#include "engine/AudioSource.h"

#include "engine/Resources.h"
#include "engine/TypeRegistry.h"

namespace Engine {

// Carries the authored fields to the voice: Reflect exposes them by name along with the transport
// calls, Awake pushes them through the setters, OnEnable may start playback and OnDisable ends it.
ENGINE_REGISTER_COMPONENT(AudioSource);

// A path that FindFile cannot resolve gives null without opening anything, and SoundPool::Load
// reports that null as a failed load.
std::shared_ptr<AudioClip> ResourceTraits<AudioClip>::Load(std::string_view path) {
  const std::string file = Resources::FindFile(path, ResourceKind::AudioClip);
  return file.empty() ? nullptr : AudioClip::Open(file);
}

void AudioSource::Reflect(Reflector& r) {
  r.Field("clip", clip);
  r.Field("volume", volume);
  r.Field("pitch", pitch);
  r.Field("loop", loop);
  r.Field("mute", mute);
  r.Field("playOnEnable", playOnEnable);
  r.Field("ignoreListenerPause", ignoreListenerPause);
  r.Field("outputAudioMixerGroup", outputAudioMixerGroup);
  r.Method("Play", [this] { Play(); });
  r.Method("Stop", [this] { Stop(); });
  r.Method("Pause", [this] { Pause(); });
  r.Method("UnPause", [this] { UnPause(); });
}

void AudioSource::Awake() {
  SetClip(clip);
  SetVolume(volume);
  SetPitch(pitch);
  SetLoop(loop);
  SetMute(mute);
  SetIgnoreListenerPause(ignoreListenerPause);
  // An empty name skips the lookup, so the voice keeps the group it has.
  if (!outputAudioMixerGroup.empty()) SetOutputAudioMixerGroup(Mixer().FindGroup(outputAudioMixerGroup));
}

void AudioSource::OnEnable() {
  // Tests the clip the voice holds, not the authored field.
  if (playOnEnable && Clip()) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace Engine
