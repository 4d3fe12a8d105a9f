// The playback half of an audio source, as a plain main-thread object: a clip, its settings and
// its transport, carried out by the mixer on the audio thread.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/AudioMixer.h"

namespace Engine {

class AudioClip;
class AudioStream;

class AudioVoice {
 public:
  // Plays through `mixer`, or, when null, through the mixer that is current when the voice is
  // first started or read (so that voices made before the device opens use the device's).
  explicit AudioVoice(AudioMixer* mixer = nullptr);
  ~AudioVoice();
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  // Setting another clip stops the one playing and rewinds.
  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip);

  float Volume() const { return settings_.volume; }
  void SetVolume(float volume);
  // Playback-rate multiplier: the position advances at pitch × the clip's rate. Below 0 acts as 0.
  float Pitch() const { return settings_.pitch; }
  void SetPitch(float pitch);
  bool Loop() const { return settings_.loop; }
  void SetLoop(bool loop);
  bool Mute() const { return settings_.mute; }
  void SetMute(bool mute);
  bool IgnoreListenerPause() const { return settings_.ignoreListenerPause; }
  void SetIgnoreListenerPause(bool ignore);
  // The group the voice plays into; null means straight into Master.
  AudioMixerGroup* OutputAudioMixerGroup() const { return group_; }
  void SetOutputAudioMixerGroup(AudioMixerGroup* group);

  // Scheduled or playing, and not paused by Pause (the listener pause leaves it true).
  bool IsPlaying();
  // Position in the clip, read on the modelled audio clock. 0 before a scheduled start and
  // after Stop; frozen while paused.
  double Time();
  void SetTime(double seconds);
  int TimeSamples();
  void SetTimeSamples(int samples);

  // Starts the clip now, from the position set while stopped (0 otherwise).
  void Play();
  void PlayDelayed(double seconds);
  // Starts the clip exactly at audio-clock time `dspTime` (seconds), on that output frame.
  void PlayScheduled(double dspTime);
  void SetScheduledStartTime(double dspTime);
  void SetScheduledEndTime(double dspTime);
  // Stops the clip and the one-shots and rewinds to 0.
  void Stop();
  void Pause();
  void UnPause();
  // Plays `clip` once over whatever plays, leaving Clip() as it was.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
  // Plays frames made in code instead of the clip (AudioMixer::PlayStream), until Stop or the
  // next Play. Its writer knows how far it has got: IsPlaying and Time speak of the clip only.
  void PlayStream(std::shared_ptr<AudioStream> stream);

  // The mixer's slot for this voice (for captures); −1 before the voice is bound to a mixer
  // or when the mixer had none left.
  int SourceId() const { return source_; }
  // The mixer the voice plays through (binding it to the current one if not yet bound).
  AudioMixer& Mixer();

 private:
  AudioMixer& Bound();
  void Send();
  void Start(std::int64_t startFrame);
  std::int64_t FrameOf(double dspTime);

  AudioMixer* mixer_;
  int source_;
  std::shared_ptr<AudioClip> clip_;
  AudioMixer::SourceSettings settings_;
  AudioMixerGroup* group_ = nullptr;
  double cued_ = 0;  // clip frames to start from on the next Play
};

}  // namespace Engine
