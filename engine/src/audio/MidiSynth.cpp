// Offline MIDI rendering: the sequencer is driven by the samples written, not by a timer, so
// rendering runs as fast as it can and always gives the same output.
#include "engine/MidiSynth.h"

#include "engine/AudioClip.h"
#include "engine/Log.h"
#include "engine/MidiSequencer.h"
#include "engine/StreamSynthesizer.h"

namespace Engine {
namespace {
constexpr int CHUNK = 512;
// Songs are minutes long; a file that goes on past this would only fill memory.
constexpr double MAX_SECONDS = 600.0;
}  // namespace

std::optional<std::vector<float>> MidiSynth::Render(const std::vector<std::uint8_t>& midi, int sampleRate,
                                                    const std::string& soundfont) {
  StreamSynthesizer synthesizer(sampleRate, CHUNK, StreamSynthesizer::DEFAULT_POLYPHONY, soundfont);
  if (!synthesizer.IsReady()) {
    Log::Error("Cannot render MIDI: " + synthesizer.Error());
    return std::nullopt;
  }
  MidiSequencer sequencer(synthesizer);
  if (!sequencer.LoadMidi(midi)) {
    Log::Error("Cannot render MIDI: not a MIDI file");
    return std::nullopt;
  }
  std::vector<float> out;
  const auto limit = std::size_t(MAX_SECONDS * sampleRate) * 2;
  auto write = [&] {
    out.resize(out.size() + std::size_t(CHUNK) * 2);
    return synthesizer.Render(out.data() + out.size() - std::size_t(CHUNK) * 2, CHUNK);
  };
  while (sequencer.IsPlaying() && out.size() < limit) {
    if (!write()) break;
  }
  if (out.size() >= limit) {
    Log::Error("Cannot render MIDI: longer than 600 s");
    return std::nullopt;
  }
  // The last notes ring out for a tail of our own length.
  const auto tail = std::size_t(TAIL_SECONDS * sampleRate / CHUNK);
  for (std::size_t i = 0; i < tail; ++i) {
    if (!write()) break;
  }
  return out;
}

std::shared_ptr<AudioClip> MidiSynth::RenderClip(const std::vector<std::uint8_t>& midi, const std::string& name,
                                                 int sampleRate, const std::string& soundfont) {
  auto samples = Render(midi, sampleRate, soundfont);
  if (!samples) return nullptr;
  return AudioClip::Create(name, 2, sampleRate, std::move(*samples));
}

bool MidiSynth::RenderToWav(const std::vector<std::uint8_t>& midi, const std::string& wavPath, int sampleRate,
                            const std::string& soundfont) {
  auto clip = RenderClip(midi, "midi", sampleRate, soundfont);
  return clip && clip->SaveWav(wavPath);
}

}  // namespace Engine
