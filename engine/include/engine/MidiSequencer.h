// Plays a Standard MIDI File on a StreamSynthesizer, timed by the samples it renders.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace Engine {

class StreamSynthesizer;

class MidiSequencer {
 public:
  // The synthesizer must outlive the sequencer.
  explicit MidiSequencer(StreamSynthesizer& synthesizer);
  ~MidiSequencer();
  MidiSequencer(const MidiSequencer&) = delete;
  MidiSequencer& operator=(const MidiSequencer&) = delete;

  // Silences what played and starts `midi` from its beginning with the next rendered sample,
  // its tracks kept apart. False, and nothing plays, when the bytes are not a MIDI file or
  // the synthesizer is not ready.
  bool LoadMidi(std::span<const std::uint8_t> midi);
  // From a successful LoadMidi until its last event has been rendered.
  bool IsPlaying() const;
  // Ends the file and silences its notes.
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
