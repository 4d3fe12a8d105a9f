// A song's files written in code, for the tests and benchmarks that play songs: its MIDI chart for
// every difficulty and constant-level tone tracks.
#pragma once

#include <string>
#include <vector>

#include "support/Harness.h"

namespace Support {

// A note of a chart: when it must be played, how long it sounds, and its MIDI key (49 is lane 1,
// 50 lane 2, 51 lane 3, 59 lane 4, 52 lane 0).
struct ChartNote {
  double seconds;
  double length = 0.1;
  int key = 50;
};

// "Audio/<midiFileName> easy|normal|hard.mid", the same chart for each (1000 ticks a second).
void WriteChart(const TempDir& assets, const std::string& midiFileName,
                const std::vector<ChartNote>& notes);

// A mono 48 kHz track of `seconds` at a constant `level`, as "<resource>.wav" below `assets`.
bool WriteTone(const TempDir& assets, const std::string& resource, double seconds, float level);

}  // namespace Support
