// The chart rules applied to the engine's reading of a MIDI file.
#include "support/MidiChart.h"

#include <array>
#include <cmath>
#include <deque>
#include <fstream>
#include <iterator>

#include "engine/MidiFile.h"

namespace Support {
namespace {

constexpr float DUPLICATE_DISTANCE = 0.004f;
constexpr float CHORD_DISTANCE = 0.02f;

// The guitar's lane for a MIDI key; -1 for the one key that has none.
int Lane(int key) {
  switch (key) {
    case 49:
      return 1;
    case 50:
      return 2;
    case 51:
      return 3;
    case 55:
      return -1;
    case 59:
      return 4;
    case 60:
      return 2;
    default:
      return 0;
  }
}

struct Note {
  int lane;
  float start, end, length;
};

}  // namespace

std::optional<std::vector<PlayedEntry>> ReadMidiChart(std::span<const std::uint8_t> bytes,
                                                      const MidiChartRules& rules) {
  std::optional<Engine::MidiFile> file = Engine::MidiFile::Parse(bytes);
  if (!file || !file->ConvertTimes(rules.sampleRate)) return std::nullopt;
  std::vector<Note> notes;
  if (file->Tracks().empty()) return std::vector<PlayedEntry>{};
  const auto& events = file->Tracks().front().events;
  const auto rate = static_cast<float>(rules.sampleRate);

  // Each key's note-offs, taken first in, first out by its note-ons.
  std::array<std::deque<std::int64_t>, 128> offs;
  for (const Engine::MidiEvent& e : events)
    if (e.type == Engine::MidiEvent::Type::NoteOff) offs[e.data1].push_back(e.sample);
  for (const Engine::MidiEvent& e : events) {
    if (e.type != Engine::MidiEvent::Type::NoteOn) continue;
    float length = 0;
    if (!offs[e.data1].empty()) {
      length = static_cast<float>(offs[e.data1].front() - e.sample) / rate;
      offs[e.data1].pop_front();
    }
    const int lane = Lane(e.data1);
    if (lane < 0) continue;
    const float end = static_cast<float>(e.sample) / rate + rules.chartOffset;
    notes.push_back({lane, end - rules.fallingTime, end, length});
  }

  // A note on the same lane as its predecessor and (nearly) at its time is written twice.
  std::vector<Note> kept;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (i > 0 && notes[i].lane == notes[i - 1].lane &&
        std::fabs(notes[i].start - notes[i - 1].start) <= DUPLICATE_DISTANCE)
      continue;
    kept.push_back(notes[i]);
  }

  // Notes ending within the chord distance of a run's first note are one chord with it.
  std::vector<PlayedEntry> chart;
  for (std::size_t i = 0; i < kept.size();) {
    PlayedEntry entry;
    std::size_t next = i;
    while (next < kept.size() && std::fabs(kept[next].end - kept[i].end) <= CHORD_DISTANCE) {
      const Note& n = kept[next];
      const bool held = n.length >= rules.noteLongThreshold;
      entry.parts.push_back(
          {static_cast<double>(n.end), n.lane, held ? static_cast<double>(n.length) : 0.0});
      ++next;
    }
    chart.push_back(std::move(entry));
    i = next;
  }
  return chart;
}

std::optional<std::vector<PlayedEntry>> ReadMidiChartFile(const std::string& path,
                                                          const MidiChartRules& rules) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  return ReadMidiChart(bytes, rules);
}

}  // namespace Support
