// The synthesizer's library objects, shared by the synthesizer and the sequencers bound to it.
#pragma once

#include <fluidsynth.h>

#include <string>
#include <vector>

#include "engine/StreamSynthesizer.h"

namespace Engine {

struct StreamSynthesizer::Impl {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  std::string error;
  std::vector<float> block;  // one block of interleaved frames, for Fill
  ~Impl() {
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};

}  // namespace Engine
