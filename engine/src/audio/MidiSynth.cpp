// Offline MIDI rendering: the file player is driven by the samples written, not by a timer, so
// rendering runs as fast as it can and always gives the same output.
#include "engine/MidiSynth.h"

#include <fluidsynth.h>

#include <algorithm>

#include "engine/AudioClip.h"
#include "engine/Log.h"

namespace Engine {
namespace {
constexpr int CHUNK = 512;
// Songs are minutes long; a file that goes on past this would only fill memory.
constexpr double MAX_SECONDS = 600.0;

struct Fluid {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;
  ~Fluid() {
    if (player) delete_fluid_player(player);
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};
}  // namespace

std::optional<std::vector<float>> MidiSynth::Render(const std::vector<std::uint8_t>& midi, int sampleRate,
                                                    const std::string& soundfont) {
  // The library's own messages would go to stderr; failures are reported with our texts.
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
    fluid_set_log_function(level, nullptr, nullptr);
  }
  Fluid f;
  f.settings = new_fluid_settings();
  if (!f.settings) return std::nullopt;
  fluid_settings_setnum(f.settings, "synth.sample-rate", double(sampleRate));
  fluid_settings_setstr(f.settings, "player.timing-source", "sample");
  fluid_settings_setint(f.settings, "synth.lock-memory", 0);
  fluid_settings_setint(f.settings, "synth.cpu-cores", 1);
  f.synth = new_fluid_synth(f.settings);
  if (!f.synth || fluid_synth_sfload(f.synth, soundfont.c_str(), 1) == FLUID_FAILED) {
    Log::Error("Cannot render MIDI: cannot load soundfont " + soundfont);
    return std::nullopt;
  }
  f.player = new_fluid_player(f.synth);
  // The player only parses on its first tick and then quietly plays nothing: check first.
  const bool header = midi.size() >= 14 && std::equal(midi.begin(), midi.begin() + 4, "MThd");
  if (!header || !f.player || fluid_player_add_mem(f.player, midi.data(), midi.size()) != FLUID_OK ||
      fluid_player_play(f.player) != FLUID_OK) {
    Log::Error("Cannot render MIDI: not a MIDI file");
    return std::nullopt;
  }
  std::vector<float> out;
  float left[CHUNK], right[CHUNK];
  const auto limit = std::size_t(MAX_SECONDS * sampleRate) * 2;
  auto write = [&] {
    if (fluid_synth_write_float(f.synth, CHUNK, left, 0, 1, right, 0, 1) != FLUID_OK) return false;
    for (int i = 0; i < CHUNK; ++i) {
      out.push_back(left[i]);
      out.push_back(right[i]);
    }
    return true;
  };
  // The player lingers after the last event; stop at it and add a tail of our own length.
  while (fluid_player_get_status(f.player) == FLUID_PLAYER_PLAYING && out.size() < limit) {
    if (!write()) break;
    const int total = fluid_player_get_total_ticks(f.player);
    if (total > 0 && fluid_player_get_current_tick(f.player) >= total) break;
  }
  if (out.size() >= limit) {
    Log::Error("Cannot render MIDI: longer than 600 s");
    return std::nullopt;
  }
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
