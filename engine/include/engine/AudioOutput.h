// The runtime's audio: its mixer and the device that runs it, living as long as the runtime and
// outliving its scenes, so that every source gives its slot back before the mixer goes.
#pragma once

#include <memory>

#include "engine/AudioDevice.h"
#include "engine/AudioMixer.h"
#include "engine/Runtime.h"

namespace Engine {

class AudioOutput : public Runtime::Service {
 public:
  ~AudioOutput() override;

  // The runtime's output: `Runtime::Current().GetService<AudioOutput>()`.
  static AudioOutput& Of(Runtime& runtime) { return runtime.GetService<AudioOutput>(); }

  // Opens `device` on the runtime's audio configuration (rate, block size) with this mixer as
  // the current one, and lets it work at each frame's time update (the null device mixes the
  // frames due there). False (logged by the device) when it cannot open.
  bool Start(Runtime& runtime, std::unique_ptr<AudioDevice> device);
  void Stop();

  AudioMixer& Mixer() { return mixer_; }
  AudioDevice* Device() const { return device_.get(); }

 private:
  AudioMixer mixer_;
  std::unique_ptr<AudioDevice> device_;
  Runtime* runtime_ = nullptr;
  int hook_ = 0;
};

}  // namespace Engine
