// Clips made in code for the audio tests, and helpers to measure what the mixer put out.
#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/AudioClip.h"

namespace Engine::AudioTest {

inline std::shared_ptr<AudioClip> Tone(double hertz, int rate, double seconds, float amplitude = 0.5f) {
  std::vector<float> samples(std::size_t(seconds * rate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = amplitude * float(std::sin(2 * std::numbers::pi * hertz * double(i) / rate));
  }
  return AudioClip::Create("tone", 1, rate, std::move(samples));
}

inline std::shared_ptr<AudioClip> Constant(float value, int rate, int frames) {
  return AudioClip::Create("constant", 1, rate, std::vector<float>(std::size_t(frames), value));
}

// 1 on the first frame and silence after: the first loud output frame is where it started.
inline std::shared_ptr<AudioClip> Click(int rate, int frames) {
  std::vector<float> samples(std::size_t(frames), 0.0f);
  samples[0] = 1.0f;
  return AudioClip::Create("click", 1, rate, std::move(samples));
}

// First stereo frame whose left value exceeds `threshold`, or -1.
inline long FirstLoudFrame(const std::vector<float>& stereo, float threshold = 0.5f) {
  for (std::size_t i = 0; i < stereo.size(); i += 2) {
    if (std::abs(stereo[i]) > threshold) return long(i / 2);
  }
  return -1;
}

// Frequency of the left channel from its rising zero crossings over frames [from, to).
inline double Frequency(const std::vector<float>& stereo, int rate, std::size_t from, std::size_t to) {
  int crossings = 0;
  std::size_t first = 0, last = 0;
  for (std::size_t f = from + 1; f < to && 2 * f < stereo.size(); ++f) {
    if (stereo[2 * (f - 1)] < 0 && stereo[2 * f] >= 0) {
      if (crossings == 0) first = f;
      last = f;
      ++crossings;
    }
  }
  return crossings < 2 ? 0.0 : double(crossings - 1) * rate / double(last - first);
}

inline float Peak(const std::vector<float>& stereo, std::size_t fromFrame, std::size_t toFrame) {
  float peak = 0;
  for (std::size_t f = fromFrame; f < toFrame && 2 * f < stereo.size(); ++f) peak = std::max(peak, std::abs(stereo[2 * f]));
  return peak;
}

}  // namespace Engine::AudioTest
