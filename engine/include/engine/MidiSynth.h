// Renders Standard MIDI Files through a soundfont, to float samples, a clip or a WAV file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/StreamSynthesizer.h"

namespace Engine {

class AudioClip;

class MidiSynth {
 public:
  static constexpr const char* DEFAULT_SOUNDFONT = StreamSynthesizer::DEFAULT_SOUNDFONT;
  // Seconds rendered after the last event so that notes ring out.
  static constexpr double TAIL_SECONDS = 1.0;

  // Interleaved stereo floats at `sampleRate`, or none (logged: "Cannot render MIDI: " and why)
  // when the soundfont or the file cannot be read. The same input gives the same samples.
  static std::optional<std::vector<float>> Render(const std::vector<std::uint8_t>& midi, int sampleRate = 48000,
                                                  const std::string& soundfont = DEFAULT_SOUNDFONT);
  // The rendering as a clip, to play through any source.
  static std::shared_ptr<AudioClip> RenderClip(const std::vector<std::uint8_t>& midi, const std::string& name,
                                               int sampleRate = 48000,
                                               const std::string& soundfont = DEFAULT_SOUNDFONT);
  static bool RenderToWav(const std::vector<std::uint8_t>& midi, const std::string& wavPath, int sampleRate = 48000,
                          const std::string& soundfont = DEFAULT_SOUNDFONT);
};

}  // namespace Engine
