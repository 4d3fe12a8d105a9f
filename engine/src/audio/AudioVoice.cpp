// Main-thread transport of one voice: keeps the settings that getters return and turns each
// call into mixer commands.
#include "engine/AudioVoice.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioClip.h"

namespace Engine {

// Keeps one mixer source together with the state that getters need. Setters change settings_ and
// Send pushes the whole set, while transport calls go through Bound, which takes the current mixer
// on first use if none was given. Pause is a flag in the settings, so starting or stopping has to
// clear it. cued_ is the clip frame where the next start begins.
AudioVoice::AudioVoice(AudioMixer* mixer) : mixer_(mixer), source_(-1) {
  if (mixer_) source_ = mixer_->AcquireSource();
}

AudioVoice::~AudioVoice() {
  if (mixer_) mixer_->ReleaseSource(source_);
}

AudioMixer& AudioVoice::Mixer() { return Bound(); }

AudioMixer& AudioVoice::Bound() {
  if (!mixer_) {
    mixer_ = &AudioMixer::Current();
    source_ = mixer_->AcquireSource();
    // Send passes only the group's id, so a group belonging to another mixer must be dropped
    // first.
    if (group_ && &group_->Mixer() != mixer_) group_ = nullptr;
    // Delivers the settings gathered while unbound, when Send returned early.
    Send();
  }
  return *mixer_;
}

void AudioVoice::Send() {
  if (!mixer_) return;  // sent when bound
  settings_.group = group_ ? group_->Id() : 0;
  mixer_->SetSourceSettings(source_, settings_);
}

void AudioVoice::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  // Testing mixer_ first keeps a mere clip change from binding the voice. Setting the same clip
  // again returns above, leaving both playback and cue alone.
  if (clip_ && mixer_) Bound().Stop(source_);
  clip_ = std::move(clip);
  cued_ = 0;
}

void AudioVoice::SetVolume(float volume) {
  settings_.volume = std::clamp(volume, 0.0f, 1.0f);
  Send();
}
void AudioVoice::SetPitch(float pitch) {
  settings_.pitch = pitch;
  Send();
}
void AudioVoice::SetLoop(bool loop) {
  settings_.loop = loop;
  Send();
}
void AudioVoice::SetMute(bool mute) {
  settings_.mute = mute;
  Send();
}
void AudioVoice::SetIgnoreListenerPause(bool ignore) {
  settings_.ignoreListenerPause = ignore;
  Send();
}
void AudioVoice::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
  group_ = (group && &group->Mixer() == &Bound()) ? group : nullptr;
  Send();
}

// A paused voice counts as not playing even while its source is still active.
bool AudioVoice::IsPlaying() { return !settings_.paused && Bound().Status(source_).active; }

double AudioVoice::Time() {
  if (!clip_ || clip_->Frequency() <= 0) return 0;
  const auto status = Bound().Status(source_);
  return (status.active ? status.position : cued_) / clip_->Frequency();
}

void AudioVoice::SetTime(double seconds) {
  if (!clip_) return;
  const double frames = std::max(0.0, seconds) * clip_->Frequency();
  if (Bound().Status(source_).active) {
    Bound().Seek(source_, frames);
  } else {
    // An idle voice only remembers the position, held to the last frame: 3 s into a 96000-frame
    // clip at 48 kHz asks for 144000 and cues 95999. An empty clip cues 0.
    cued_ = std::min(frames, std::max(0.0, double(clip_->Samples()) - 1));
  }
}

int AudioVoice::TimeSamples() {
  if (!clip_) return 0;
  const auto status = Bound().Status(source_);
  return int(std::floor(status.active ? status.position : cued_));
}

void AudioVoice::SetTimeSamples(int samples) {
  if (!clip_ || clip_->Frequency() <= 0) return;
  SetTime(double(std::max(0, samples)) / clip_->Frequency());
}

// Converts seconds to output frames, not clip frames: 0.5 at a 48000 output rate gives 24000.
// Negative times become 0.
std::int64_t AudioVoice::FrameOf(double dspTime) {
  return std::int64_t(std::llround(std::max(0.0, dspTime) * Bound().OutputRate()));
}

void AudioVoice::Start(std::int64_t startFrame) {
  if (!clip_) return;
  if (settings_.paused) {
    settings_.paused = false;
    Send();
  }
  Bound().Play(source_, clip_, cued_, startFrame);
  // The cue is spent by one start, so the following Play begins at 0 unless a time is set again.
  cued_ = 0;
}

// FrameOf never returns a negative, so -1 cannot be mistaken for a scheduled frame.
void AudioVoice::Play() { Start(-1); }
void AudioVoice::PlayDelayed(double seconds) {
  // The delay counts from the frames mixed so far, whereas PlayScheduled takes an absolute time.
  Start(Bound().FramesMixed() + FrameOf(seconds));
}
void AudioVoice::PlayScheduled(double dspTime) { Start(FrameOf(dspTime)); }
void AudioVoice::SetScheduledStartTime(double dspTime) { Bound().SetScheduledStart(source_, FrameOf(dspTime)); }
void AudioVoice::SetScheduledEndTime(double dspTime) { Bound().SetScheduledEnd(source_, FrameOf(dspTime)); }

void AudioVoice::Stop() {
  Bound().Stop(source_);
  cued_ = 0;
  if (settings_.paused) {
    settings_.paused = false;
    Send();
  }
}

void AudioVoice::Pause() {
  if (settings_.paused) return;
  settings_.paused = true;
  Send();
}

void AudioVoice::UnPause() {
  if (!settings_.paused) return;
  settings_.paused = false;
  Send();
}

void AudioVoice::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  Bound().PlayOneShot(source_, std::move(clip), volumeScale);
}

void AudioVoice::PlayStream(std::shared_ptr<AudioStream> stream) {
  Bound().PlayStream(source_, std::move(stream));
  cued_ = 0;
  if (settings_.paused) {
    settings_.paused = false;
    Send();
  }
}

}  // namespace Engine
