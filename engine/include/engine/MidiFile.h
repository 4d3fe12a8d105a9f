// A Standard MIDI File read into separate tracks of events, with their times in output samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

struct MidiEvent {
  enum class Type : std::uint8_t {
    NoteOff,  // also a note-on with velocity 0
    NoteOn,
    KeyPressure,
    Controller,
    ProgramChange,
    ChannelPressure,
    PitchBend,
    SysEx,
    Meta,
  };

  static constexpr std::uint8_t META_END_OF_TRACK = 0x2F;
  static constexpr std::uint8_t META_TEMPO = 0x51;

  std::uint32_t delta = 0;    // ticks since the previous event of the same track
  std::int64_t sample = 0;    // time in output samples from the track's start (ConvertTimes)
  std::uint32_t tempo = 0;    // microseconds per quarter note of a usable tempo event, else 0
  std::uint32_t dataOffset = 0;  // payload of a sysex or meta event, within the file's bytes
  std::uint32_t dataLength = 0;
  Type type = Type::Meta;
  std::uint8_t channel = 0;   // channel events only, 0-15
  std::uint8_t data1 = 0;     // key, controller or program; the meta type of a meta event
  std::uint8_t data2 = 0;     // velocity, value or pressure

  bool IsTempo() const { return type == Type::Meta && tempo != 0; }
};

struct MidiTrack {
  std::vector<MidiEvent> events;
};

class MidiFile {
 public:
  // Bounds against hostile files: parsing stops (with a logged error) at this many events.
  static constexpr std::size_t MAX_EVENTS = std::size_t{1} << 20;
  // Delta times carried over from the start of a track never exceed this many samples.
  static constexpr std::int64_t MAX_SAMPLE = std::int64_t{1} << 53;
  static constexpr float DEFAULT_BPM = 120.0f;

  // Reads a whole file. None (with a logged error) when the bytes are not a Standard MIDI File
  // with ticks per quarter note; a damaged track is kept up to the damage, with a logged error.
  static std::optional<MidiFile> Parse(std::span<const std::uint8_t> bytes);

  int Format() const { return format_; }
  int TicksPerQuarterNote() const { return ticksPerQuarterNote_; }
  const std::vector<MidiTrack>& Tracks() const { return tracks_; }
  std::span<const std::uint8_t> Payload(const MidiEvent& event) const;

  // Sets every event's `sample` at the given output rate. The tempo starts at 120 BPM and
  // carries over from one track to the next; each event's delta is truncated to whole samples
  // in single precision, so times depend slightly on the rate. False (logged) for a rate <= 0.
  bool ConvertTimes(int sampleRate);
  int SampleRate() const { return sampleRate_; }

  // Seconds of a sample position, in single precision.
  static float SecondsFromSamples(std::int64_t samples, int sampleRate) {
    return static_cast<float>(samples) / static_cast<float>(sampleRate);
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::vector<MidiTrack> tracks_;
  int format_ = 0;
  int ticksPerQuarterNote_ = 0;
  int sampleRate_ = 0;
};

}  // namespace Engine
