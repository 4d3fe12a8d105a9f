// Standard MIDI File writing for test fixtures.
#include "support/MidiWriter.h"

#include <algorithm>
#include <fstream>
#include <utility>

namespace TestSupport {
namespace {

// Most significant byte first, as MIDI files need: 6 becomes 00 00 00 06.
void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back((value >> shift) & 0xFF);
}

void AppendU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back((value >> 8) & 0xFF);
  out.push_back(value & 0xFF);
}

// The kind fills the high four bits and the channel the low four, so channel 16 wraps to 0.
std::uint8_t Status(int kind, int channel) {
  return static_cast<std::uint8_t>(kind | (channel & 0x0F));
}

}  // namespace

MidiWriter::Track& MidiWriter::Track::Tempo(std::uint32_t tick, std::uint32_t microseconds) {
  // The tempo is a 24-bit big-endian number: 500000 is written as 07 A1 20, and higher bits are
  // dropped.
  return Meta(tick, 0x51,
              {static_cast<std::uint8_t>(microseconds >> 16),
               static_cast<std::uint8_t>(microseconds >> 8),
               static_cast<std::uint8_t>(microseconds)});
}

MidiWriter::Track& MidiWriter::Track::NoteOn(std::uint32_t tick, int key, int velocity,
                                             int channel) {
  return Raw(tick, {Status(0x90, channel), static_cast<std::uint8_t>(key & 0x7F),
                    static_cast<std::uint8_t>(velocity & 0x7F)});
}

MidiWriter::Track& MidiWriter::Track::NoteOff(std::uint32_t tick, int key, int velocity,
                                              int channel) {
  return Raw(tick, {Status(0x80, channel), static_cast<std::uint8_t>(key & 0x7F),
                    static_cast<std::uint8_t>(velocity & 0x7F)});
}

MidiWriter::Track& MidiWriter::Track::Note(std::uint32_t tick, std::uint32_t lengthTicks, int key,
                                           int velocity, int channel) {
  // Added on before off, so even a note of length 0 keeps that order through the stable sort in
  // Bytes.
  NoteOn(tick, key, velocity, channel);
  return NoteOff(tick + lengthTicks, key, 0, channel);
}

MidiWriter::Track& MidiWriter::Track::Meta(std::uint32_t tick, std::uint8_t type,
                                           std::vector<std::uint8_t> data) {
  std::vector<std::uint8_t> bytes{0xFF, type};
  // The length counts the data alone, without the FF and type bytes.
  AppendVariableLength(bytes, static_cast<std::uint32_t>(data.size()));
  bytes.insert(bytes.end(), data.begin(), data.end());
  return Raw(tick, std::move(bytes));
}

MidiWriter::Track& MidiWriter::Track::Raw(std::uint32_t tick, std::vector<std::uint8_t> bytes) {
  events.push_back({tick, std::move(bytes)});
  return *this;
}

MidiWriter::MidiWriter(int ticks, int fileFormat) : ticksPerQuarterNote(ticks), format(fileFormat) {}

// A deque does not move its elements when it grows at the end, which keeps earlier track
// references valid.
MidiWriter::Track& MidiWriter::AddTrack() { return tracks.emplace_back(); }

void MidiWriter::AppendVariableLength(std::vector<std::uint8_t>& out, std::uint32_t value) {
  // Five groups of seven bits are enough for any 32-bit value.
  std::uint8_t groups[5];
  int count = 0;
  // Groups are collected lowest first and written highest first, with the top bit set on all but
  // the last. For 480 they are 0x60 and 3, written as 83 60. The body runs at least once, so 0
  // still gives one byte.
  do {
    groups[count++] = value & 0x7F;
    value >>= 7;
  } while (value != 0);
  while (count > 1) out.push_back(groups[--count] | 0x80);
  out.push_back(groups[0]);
}

std::vector<std::uint8_t> MidiWriter::Bytes() const {
  std::vector<std::uint8_t> out{'M', 'T', 'h', 'd'};
  // The header's size: three 16-bit fields follow.
  AppendU32(out, 6);
  AppendU16(out, static_cast<std::uint32_t>(format));
  AppendU16(out, static_cast<std::uint32_t>(tracks.size()));
  AppendU16(out, static_cast<std::uint32_t>(ticksPerQuarterNote));
  for (const Track& track : tracks) {
    // Sorting a copy leaves the track as it was added, so Bytes can stay const and more events can
    // follow later.
    std::vector<Track::Event> events = track.events;
    std::stable_sort(events.begin(), events.end(),
                     [](const Track::Event& a, const Track::Event& b) { return a.tick < b.tick; });
    std::vector<std::uint8_t> body;
    std::uint32_t previous = 0;
    for (const Track::Event& event : events) {
      // Each event stores its distance from the one before: ticks 0, 480, 480 give 0, 480, 0. The
      // sort above keeps the unsigned difference from wrapping.
      AppendVariableLength(body, event.tick - previous);
      previous = event.tick;
      body.insert(body.end(), event.bytes.begin(), event.bytes.end());
    }
    // End of track, zero ticks after the last event; an empty track still gets it.
    body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    // The chunk's length precedes its body, so the body is built first, end-of-track bytes
    // included.
    AppendU32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
  }
  return out;
}

bool MidiWriter::WriteFile(const std::string& path) const {
  std::vector<std::uint8_t> bytes = Bytes();
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that could not be opened leaves the stream failed, which gives false here.
  return static_cast<bool>(out);
}

}  // namespace TestSupport
