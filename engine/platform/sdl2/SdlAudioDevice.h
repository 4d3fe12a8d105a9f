// The real audio output: an SDL2 device whose callback thread runs the mixer (float stereo).
#pragma once

#include <cstdint>

#include "engine/AudioDevice.h"

namespace Engine {

class SdlAudioDevice : public AudioDevice {
 public:
  ~SdlAudioDevice() override;
  // Initialises SDL's audio subsystem when needed. Logs "Cannot open audio device: " + the
  // SDL error when there is no output.
  bool Open(AudioMixer& mixer, const AudioDeviceConfig& config) override;
  void Close() override;
  bool IsOpen() const override { return device_ != 0; }
  int SampleRate() const override { return sampleRate_; }
  int BlockSize() const override { return blockSize_; }

 private:
  static void Callback(void* self, std::uint8_t* stream, int bytes);
  AudioMixer* mixer_ = nullptr;
  std::uint32_t device_ = 0;
  int sampleRate_ = 0;
  int blockSize_ = 0;
  bool ownsSubsystem_ = false;
};

}  // namespace Engine
