// The file player of the synthesizer's library, one per loaded file.
#include "engine/MidiSequencer.h"

#include <algorithm>

#include "FluidSynthesizer.h"

namespace Engine {

struct MidiSequencer::Impl {
  StreamSynthesizer& synthesizer;
  fluid_player_t* player = nullptr;
  explicit Impl(StreamSynthesizer& s) : synthesizer(s) {}
  void Drop() {
    if (!player) return;
    fluid_player_stop(player);
    delete_fluid_player(player);
    player = nullptr;
  }
};

MidiSequencer::MidiSequencer(StreamSynthesizer& synthesizer) : impl_(std::make_unique<Impl>(synthesizer)) {}

MidiSequencer::~MidiSequencer() { impl_->Drop(); }

bool MidiSequencer::LoadMidi(std::span<const std::uint8_t> midi) {
  Stop();
  fluid_synth_t* synth = impl_->synthesizer.impl_->synth;
  if (!synth) return false;
  // The player only parses on its first tick and then quietly plays nothing: check first.
  const bool header = midi.size() >= 14 && std::equal(midi.begin(), midi.begin() + 4, "MThd");
  if (!header) return false;
  impl_->player = new_fluid_player(synth);
  if (!impl_->player || fluid_player_add_mem(impl_->player, midi.data(), midi.size()) != FLUID_OK ||
      fluid_player_play(impl_->player) != FLUID_OK) {
    impl_->Drop();
    return false;
  }
  return true;
}

bool MidiSequencer::IsPlaying() const {
  fluid_player_t* player = impl_->player;
  if (!player || fluid_player_get_status(player) != FLUID_PLAYER_PLAYING) return false;
  // The player lingers after the last event: the file is over once its last tick is.
  const int total = fluid_player_get_total_ticks(player);
  return total <= 0 || fluid_player_get_current_tick(player) < total;
}

void MidiSequencer::Stop() {
  if (!impl_->player) return;
  impl_->Drop();
  impl_->synthesizer.Reset();
}

}  // namespace Engine
