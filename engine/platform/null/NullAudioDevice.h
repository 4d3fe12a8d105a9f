// The headless audio output: mixes, at each frame's time update, every whole frame due by the
// simulated clock, in blocks, and can keep what it mixed for tests.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/AudioDevice.h"

namespace Engine {

class AudioVoice;

class NullAudioDevice : public AudioDevice {
 public:
  ~NullAudioDevice() override;
  bool Open(AudioMixer& mixer, const AudioDeviceConfig& config) override;
  void Close() override;
  bool IsOpen() const override { return mixer_ != nullptr; }
  int SampleRate() const override { return config_.sampleRate; }
  int BlockSize() const override { return config_.blockSize; }

  // Advances the simulated clock and mixes the whole frames now due; the fraction of a frame
  // carries over to the next call.
  void Pump(double secondsOfSimulatedTime);
  // Under a runtime (AudioOutput): mixes up to the simulated time since start-up. The first
  // call only sets where the clock stands.
  void OnTimeUpdate(double realtimeSinceStartup) override;
  // Mixes exactly `frames` more, in blocks.
  void PumpFrames(std::int64_t frames);
  double SimulatedTime() const { return simulatedTime_; }

  // Captures keep stereo frames (interleaved) from the moment they are turned on.
  void CaptureOutput(bool on) { captureOutput_ = on; }
  void CaptureGroup(const AudioMixerGroup* group);
  void CaptureSource(AudioVoice& voice);
  void ClearCaptures();
  const std::vector<float>& Output() const { return output_; }
  // Empty when that group or source was not captured.
  const std::vector<float>& Group(const AudioMixerGroup* group) const;
  const std::vector<float>& Source(const AudioVoice& voice) const;

 private:
  AudioMixer* mixer_ = nullptr;
  bool timeSet_ = false;
  AudioDeviceConfig config_;
  double simulatedTime_ = 0;
  std::int64_t framesDue_ = 0;
  std::vector<float> block_;
  bool captureOutput_ = false;
  std::vector<float> output_;
  std::map<int, std::vector<float>> groups_;
  std::map<int, std::vector<float>> sources_;
};

}  // namespace Engine
