// Onset detection: the RMS of the signal's first difference over 1 ms windows every 0.25 ms; an
// onset is a jump to 2.5 times the quietest level of the previous 10 ms, placed at the foot of
// the rise that leads to it.
#include "content/Onsets.h"

#include <algorithm>
#include <cmath>

namespace ContentTest {

std::vector<double> DetectOnsets(const float* samples, long long frames, int channels, int rate) {
  const int window = rate / 1000;
  const int hop = std::max(1, window / 4);
  std::vector<double> energy(frames + 1, 0.0);  // running sum of the squared differences
  double previous = 0;
  for (long long i = 0; i < frames; ++i) {
    double mono = 0;
    for (int c = 0; c < channels; ++c) mono += samples[i * channels + c];
    mono /= channels;
    double d = mono - previous;
    previous = mono;
    energy[i + 1] = energy[i] + d * d;
  }
  std::vector<double> env;
  for (long long i = 0; i + window < frames; i += hop) {
    env.push_back(std::sqrt((energy[i + window] - energy[i]) / window));
  }
  double peak = env.empty() ? 0 : *std::max_element(env.begin(), env.end());
  const int look = 40;        // 10 ms of history
  const int refractory = 80;  // 20 ms between onsets
  std::vector<double> onsets;
  long long last = -1000000;
  for (long long i = look; i < static_cast<long long>(env.size()); ++i) {
    double base = *std::min_element(env.begin() + (i - look), env.begin() + i);
    if (env[i] > 2.5 * base + 0.005 * peak && env[i] > 0.04 * peak && i - last > refractory) {
      long long j = i;
      while (j > i - 30 && env[j - 1] < env[j] * 0.98) --j;
      onsets.push_back((static_cast<double>(j) * hop + window / 2.0) / rate);
      last = i;
    }
  }
  return onsets;
}

std::vector<double> DistancesToOnsets(const std::vector<double>& times, const std::vector<double>& onsets) {
  std::vector<double> out;
  for (double t : times) {
    auto it = std::lower_bound(onsets.begin(), onsets.end(), t);
    double best = 1e9;
    if (it != onsets.end()) best = std::min(best, std::fabs(*it - t));
    if (it != onsets.begin()) best = std::min(best, std::fabs(*(it - 1) - t));
    out.push_back(best);
  }
  return out;
}

}  // namespace ContentTest
