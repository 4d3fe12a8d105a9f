// A song's chart read straight from its MIDI file with the engine's MIDI reader, by the chart
// rules (lanes by key, long notes by length, duplicates dropped, chords grouped), for tests
// that check the game against the chart without going through the game's chart builder.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "support/CleanRunScore.h"

namespace Support {

struct MidiChartRules {
  int sampleRate = 48000;          // the output rate every time is truncated to
  float noteLongThreshold = 0.8f;  // the song's: notes at least this long are held
  float fallingTime = 1.3f;        // the difficulty's fall time (start = end - fall)
  float chartOffset = 0;           // added to every note's time
};

// The chart's entries in order, each with its parts' times, lanes and hold lengths; none when
// the bytes are not a Standard MIDI File.
std::optional<std::vector<PlayedEntry>> ReadMidiChart(std::span<const std::uint8_t> bytes,
                                                      const MidiChartRules& rules);
std::optional<std::vector<PlayedEntry>> ReadMidiChartFile(const std::string& path,
                                                          const MidiChartRules& rules);

}  // namespace Support
