// The audio output that runs a mixer: an SDL device with its own callback thread, or the null
// device that headless runs pump from the simulated clock.
#pragma once

#include "engine/AudioMixer.h"

namespace Engine {

struct AudioDeviceConfig {
  int sampleRate = 48000;
  int blockSize = 512;  // frames per mix block
};

// Close the device (or destroy it) before the mixer it runs, and keep the mixer alive while
// any voice is bound to it.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Starts mixing `mixer` (which becomes the current mixer) at the configured rate. False
  // (logged) when there is no output.
  virtual bool Open(AudioMixer& mixer, const AudioDeviceConfig& config) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // The rate and block size actually obtained.
  virtual int SampleRate() const = 0;
  virtual int BlockSize() const = 0;
  // Called at each frame's time update with the real time since start-up (simulated in
  // headless runs). A device with its own thread has nothing to do here.
  virtual void OnTimeUpdate(double /*realtimeSinceStartup*/) {}
};

}  // namespace Engine
