// Writes small Standard MIDI Files for tests and benchmarks: tracks of events at tick times.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace TestSupport {

class MidiWriter {
 public:
  // Events at one tick keep the order they were added in; every event is written with its own
  // status byte (files using running status are built by hand in the tests).
  class Track {
   public:
    Track& Tempo(std::uint32_t tick, std::uint32_t microsecondsPerQuarterNote);
    Track& NoteOn(std::uint32_t tick, int key, int velocity = 100, int channel = 0);
    Track& NoteOff(std::uint32_t tick, int key, int velocity = 0, int channel = 0);
    // A note-on at `tick` and its note-off `lengthTicks` later.
    Track& Note(std::uint32_t tick, std::uint32_t lengthTicks, int key, int velocity = 100,
                int channel = 0);
    Track& Meta(std::uint32_t tick, std::uint8_t type, std::vector<std::uint8_t> data);
    // Any complete event, status byte included (controllers, programs, sysex...).
    Track& Raw(std::uint32_t tick, std::vector<std::uint8_t> bytes);

   private:
    friend class MidiWriter;
    struct Event {
      std::uint32_t tick;
      std::vector<std::uint8_t> bytes;
    };
    std::vector<Event> events;
  };

  explicit MidiWriter(int ticksPerQuarterNote = 480, int format = 1);

  // Tracks are written in the order they were added; the reference stays valid.
  Track& AddTrack();

  // The file: header, then each track with its events in tick order and an end-of-track event.
  std::vector<std::uint8_t> Bytes() const;
  bool WriteFile(const std::string& path) const;

  static void AppendVariableLength(std::vector<std::uint8_t>& out, std::uint32_t value);

 private:
  int ticksPerQuarterNote;
  int format;
  std::deque<Track> tracks;
};

}  // namespace TestSupport
