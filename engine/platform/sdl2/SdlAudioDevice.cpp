// SDL2 audio output: the callback hands SDL's buffer straight to the mixer.
#include "SdlAudioDevice.h"

#include <SDL.h>

#include <string>

#include "engine/AudioSettings.h"
#include "engine/Log.h"

namespace Engine {

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open(AudioMixer& mixer, const AudioDeviceConfig& config) {
  Close();
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Error(std::string("Cannot open audio device: ") + SDL_GetError());
      return false;
    }
    ownsSubsystem_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = config.sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = Uint16(std::min(config.blockSize, AudioMixer::MAX_BLOCK));
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // SDL converts channels and format for us; the rate and buffer size are the device's own.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ == 0) {
    Log::Error(std::string("Cannot open audio device: ") + SDL_GetError());
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
    return false;
  }
  sampleRate_ = have.freq;
  blockSize_ = have.samples;
  mixer_ = &mixer;
  mixer.SetOutputRate(sampleRate_);
  mixer.SetExactClock(false);
  mixer.SetSynchronousStreaming(false);
  AudioMixer::SetCurrent(&mixer);
  AudioSettings::SetOutputSampleRate(sampleRate_);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::Close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // waits for a running callback
    device_ = 0;
  }
  if (mixer_ && &AudioMixer::Current() == mixer_) AudioMixer::SetCurrent(nullptr);
  mixer_ = nullptr;
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ownsSubsystem_ = false;
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  const double now = AudioMixer::SteadyNow();
  device->mixer_->Render(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)), now);
}

}  // namespace Engine
