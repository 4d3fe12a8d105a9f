// The soundfont synthesizer: one thread, sample-timed sequencing, so no library lock is needed
// and reruns are bit-identical.
#include "engine/StreamSynthesizer.h"

#include <algorithm>

#include "FluidSynthesizer.h"
#include "engine/AudioStream.h"

namespace Engine {

StreamSynthesizer::StreamSynthesizer(int sampleRate, int bufferSize, int polyphony, const std::string& soundfont)
    : impl_(std::make_unique<Impl>()),
      sampleRate_(sampleRate),
      bufferSize_(bufferSize > 0 ? bufferSize : DEFAULT_BUFFER_SIZE) {
  // The library's own messages would go to stderr; failures are reported by our callers.
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
    fluid_set_log_function(level, nullptr, nullptr);
  }
  Impl& f = *impl_;
  f.settings = new_fluid_settings();
  if (!f.settings) {
    f.error = "cannot create the synthesizer";
    return;
  }
  // An unsupported rate would be refused quietly and the music played at the wrong speed.
  if (fluid_settings_setnum(f.settings, "synth.sample-rate", double(sampleRate)) != FLUID_OK) {
    f.error = "unsupported sample rate " + std::to_string(sampleRate);
    return;
  }
  fluid_settings_setint(f.settings, "synth.polyphony", std::clamp(polyphony, 1, 65535));
  fluid_settings_setstr(f.settings, "player.timing-source", "sample");
  fluid_settings_setint(f.settings, "synth.lock-memory", 0);
  fluid_settings_setint(f.settings, "synth.cpu-cores", 1);
  fluid_settings_setint(f.settings, "synth.threadsafe-api", 0);
  f.synth = new_fluid_synth(f.settings);
  if (!f.synth || fluid_synth_sfload(f.synth, soundfont.c_str(), 1) == FLUID_FAILED) {
    if (f.synth) delete_fluid_synth(f.synth);
    f.synth = nullptr;
    f.error = "cannot load soundfont " + soundfont;
    return;
  }
  f.block.assign(std::size_t(bufferSize_) * 2, 0.0f);
}

StreamSynthesizer::~StreamSynthesizer() = default;

bool StreamSynthesizer::IsReady() const { return impl_->synth != nullptr; }
const std::string& StreamSynthesizer::Error() const { return impl_->error; }

bool StreamSynthesizer::Render(float* out, int frames) {
  if (!impl_->synth || frames < 0) return false;
  return fluid_synth_write_float(impl_->synth, frames, out, 0, 2, out, 1, 2) == FLUID_OK;
}

int StreamSynthesizer::Fill(AudioStream& stream, int maxFrames) {
  int written = 0;
  while (stream.Space() >= bufferSize_ && maxFrames - written >= bufferSize_ &&
         Render(impl_->block.data(), bufferSize_)) {
    written += stream.Write(impl_->block.data(), bufferSize_);
  }
  return written;
}

void StreamSynthesizer::Reset() {
  if (!impl_->synth) return;
  // The reset lets notes ring through their release; the voices it leaves are then cut. In the
  // other order the release would still be heard. Only a faint echo (below -60 dB) remains.
  fluid_synth_system_reset(impl_->synth);
  fluid_synth_all_sounds_off(impl_->synth, -1);
}

}  // namespace Engine
