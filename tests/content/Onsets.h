// Note onsets found in a recording alone: where the energy of its rate of change jumps.
#pragma once

#include <vector>

namespace ContentTest {

// Seconds of every onset of a mono or interleaved multi-channel float recording.
std::vector<double> DetectOnsets(const float* samples, long long frames, int channels, int rate);

// For each time, the distance to the nearest onset, in seconds.
std::vector<double> DistancesToOnsets(const std::vector<double>& times, const std::vector<double>& onsets);

}  // namespace ContentTest
