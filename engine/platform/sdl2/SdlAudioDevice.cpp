// SDL2 audio output: the callback hands SDL's buffer straight to the mixer.
#include "SdlAudioDevice.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/AudioSettings.h"
#include "engine/Log.h"

namespace Engine {
namespace {

// On a machine without a sound card the ALSA library prints a block of its own lines to stderr
// while SDL looks for a device. The library lets a program take its messages: they go to the
// informative log (shown with the verbose log), and the one line that matters is ours.
void AlsaMessageToLog(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                      const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  Log::Info(std::string("ALSA: ") + text);
}

void TakeAlsaMessages() {
  static bool taken = false;
  if (taken) return;
  taken = true;
  // SDL opens the same library by this name; it stays open so that the handler stays set.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(&AlsaMessageToLog);
}

}  // namespace

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open(AudioMixer& mixer, const AudioDeviceConfig& config) {
  Close();
  TakeAlsaMessages();
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("Cannot open audio device: ") + SDL_GetError());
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
    Log::Warning(std::string("Cannot open audio device: ") + SDL_GetError());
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
