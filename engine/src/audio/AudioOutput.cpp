// The runtime's mixer and device, and the time-update hook that drives a headless device.
#include "engine/AudioOutput.h"

#include "engine/Time.h"

namespace Engine {

AudioOutput::~AudioOutput() { Stop(); }

// Stops any earlier device first, so a failed start leaves the output stopped.
bool AudioOutput::Start(Runtime& runtime, std::unique_ptr<AudioDevice> device) {
  Stop();
  if (!device) return false;
  const AudioDeviceConfig config{runtime.Config().audioSampleRate, runtime.Config().audioBlockFrames};
  if (!device->Open(mixer_, config)) return false;
  device_ = std::move(device);
  device_->OnTimeUpdate(Time::RealtimeSinceStartup());
  runtime_ = &runtime;
  // The hook captures this and uses device_ unchecked, so it must be removed before the device
  // goes.
  hook_ = runtime.AddFrameHook(FramePhase::TimeUpdate, [this] { device_->OnTimeUpdate(Time::RealtimeSinceStartup()); });
  return true;
}

void AudioOutput::Stop() {
  // The runtime is only touched while it is still the current one.
  if (runtime_ && Runtime::CurrentOrNull() == runtime_) runtime_->RemoveFrameHook(hook_);
  runtime_ = nullptr;
  if (device_) device_->Close();
  device_.reset();
}

}  // namespace Engine
