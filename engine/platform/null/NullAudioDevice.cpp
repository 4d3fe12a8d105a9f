// Headless audio output driven by the simulated clock.
#include "NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioSettings.h"
#include "engine/AudioVoice.h"

namespace Engine {
namespace {
// Mixes audio in step with simulated time. Open binds a mixer, makes it the current one and resets
// the clock. OnTimeUpdate turns absolute time into a step for Pump, which works out how many whole
// frames are due and has PumpFrames render them in blocks. Captures are kept by group or source id
// and grow with each block.
const std::vector<float> NONE;
}

NullAudioDevice::~NullAudioDevice() { Close(); }

bool NullAudioDevice::Open(AudioMixer& mixer, const AudioDeviceConfig& config) {
  Close();
  config_ = config;
  config_.sampleRate = std::max(1, config.sampleRate);
  // At least 1, or PumpFrames would take zero frames a turn and never end.
  config_.blockSize = std::clamp(config.blockSize, 1, AudioMixer::MAX_BLOCK);
  mixer_ = &mixer;
  mixer.SetOutputRate(config_.sampleRate);
  // The simulated clock is the device clock: reads at the frames mixed are exact.
  mixer.SetExactClock(true);
  mixer.SetSynchronousStreaming(true);
  AudioMixer::SetCurrent(&mixer);
  AudioSettings::SetOutputSampleRate(config_.sampleRate);
  block_.assign(std::size_t(config_.blockSize) * 2, 0.0f);
  simulatedTime_ = 0;
  framesDue_ = 0;
  timeSet_ = false;
  return true;
}

void NullAudioDevice::OnTimeUpdate(double realtimeSinceStartup) {
  // The first time is only a baseline: at 10 s and 48000 Hz framesDue_ starts at 480000, so the
  // frames before it are not mixed.
  if (!timeSet_) {
    timeSet_ = true;
    simulatedTime_ = realtimeSinceStartup;
    framesDue_ = std::int64_t(std::floor(simulatedTime_ * config_.sampleRate + 1e-9));
    return;
  }
  Pump(realtimeSinceStartup - simulatedTime_);
}

void NullAudioDevice::Close() {
  if (!mixer_) return;
  // Another mixer may have become current since Open; that one is left in place.
  if (&AudioMixer::Current() == mixer_) AudioMixer::SetCurrent(nullptr);
  mixer_ = nullptr;
}

void NullAudioDevice::Pump(double secondsOfSimulatedTime) {
  if (!mixer_) return;
  // A negative step counts as zero, so the clock never runs back.
  simulatedTime_ += std::max(0.0, secondsOfSimulatedTime);
  // From the total time, not by adding per-call frames, so that fractions never drift.
  const auto due = std::int64_t(std::floor(simulatedTime_ * config_.sampleRate + 1e-9));
  // At 48000 Hz, three steps of 0.00001 s from zero total 0.48, 0.96 and 1.44 frames, so only the
  // third mixes one. The 1e-9 still counts a frame whose product rounding left just under a whole
  // number.
  if (due > framesDue_) {
    const std::int64_t frames = due - framesDue_;
    framesDue_ = due;
    PumpFrames(frames);
  }
}

void NullAudioDevice::CaptureGroup(const AudioMixerGroup* group) {
  // Adds an empty entry for a new id and keeps the samples of one already captured.
  if (group) groups_[group->Id()];
}

void NullAudioDevice::CaptureSource(AudioVoice& voice) {
  voice.Mixer();  // binds it, so that it has its slot
  if (voice.SourceId() >= 0) sources_[voice.SourceId()];
}

void NullAudioDevice::ClearCaptures() {
  output_.clear();
  // The entries stay, so these groups and sources go on being captured.
  for (auto& [id, samples] : groups_) samples.clear();
  for (auto& [id, samples] : sources_) samples.clear();
}

const std::vector<float>& NullAudioDevice::Group(const AudioMixerGroup* group) const {
  auto it = group ? groups_.find(group->Id()) : groups_.end();
  return it == groups_.end() ? NONE : it->second;
}

const std::vector<float>& NullAudioDevice::Source(const AudioVoice& voice) const {
  auto it = sources_.find(voice.SourceId());
  return it == sources_.end() ? NONE : it->second;
}

void NullAudioDevice::PumpFrames(std::int64_t frames) {
  if (!mixer_) return;
  std::vector<int> groupIds, sourceIds;
  std::vector<float*> groupBuffers, sourceBuffers;
  while (frames > 0) {
    // The last block may be shorter: 1000 frames in blocks of 512 give 512 and 488.
    const int n = int(std::min<std::int64_t>(frames, config_.blockSize));
    frames -= n;
    // Captures grow here, on the pumping thread: the headless device has no real-time thread.
    groupIds.clear();
    groupBuffers.clear();
    for (auto& [id, samples] : groups_) {
      samples.resize(samples.size() + std::size_t(n) * 2);
      groupIds.push_back(id);
      // Points at the new tail. It is taken after the resize, which may move the samples, and
      // stays valid because this vector is not resized again before Render.
      groupBuffers.push_back(samples.data() + samples.size() - std::size_t(n) * 2);
    }
    sourceIds.clear();
    sourceBuffers.clear();
    for (auto& [id, samples] : sources_) {
      samples.resize(samples.size() + std::size_t(n) * 2);
      sourceIds.push_back(id);
      sourceBuffers.push_back(samples.data() + samples.size() - std::size_t(n) * 2);
    }
    MixTaps taps;
    taps.groupCount = int(groupIds.size());
    taps.groups = groupIds.data();
    taps.groupBuffers = groupBuffers.data();
    taps.sourceCount = int(sourceIds.size());
    taps.sources = sourceIds.data();
    taps.sourceBuffers = sourceBuffers.data();
    mixer_->Render(block_.data(), n, simulatedTime_, &taps);
    // Only n frames are fresh; after a short block the rest of block_ is older data.
    if (captureOutput_) output_.insert(output_.end(), block_.begin(), block_.begin() + n * 2);
  }
}

}  // namespace Engine
