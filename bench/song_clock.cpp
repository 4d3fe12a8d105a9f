// Song-clock accuracy: the production mixer and voice under a simulated device whose callbacks
// come late by up to 4 ms, with buffers of 128 to 1024 frames and a clock ±100 ppm off, read
// once per 60 Hz frame as the game reads it. The modelled read is set beside the raw one
// (position at the frames mixed so far). With `streamed`, the song is a file streamed by the
// streaming thread, as the game's tracks are: its reads must not change.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"
#include "engine/AudioVoice.h"

namespace {

using namespace Engine;

constexpr int OUTPUT_RATE = 48000;
constexpr int CLIP_RATE = 44100;
constexpr double SONG_SECONDS = 60.0;
constexpr double START_AT = 0.5;   // the scheduled start, on the audio clock
constexpr double MEASURE_FROM = 1.5;
constexpr double MAX_LATE = 0.004;

double simulatedNow = 0;
double SimulatedClock() { return simulatedNow; }

struct Errors {
  std::vector<double> ms;
  int backwards = 0;
  double Mean() const {
    double sum = 0;
    for (double e : ms) sum += e;
    return ms.empty() ? 0 : sum / double(ms.size());
  }
  double Sd() const {
    const double mean = Mean();
    double sum = 0;
    for (double e : ms) sum += (e - mean) * (e - mean);
    return ms.empty() ? 0 : std::sqrt(sum / double(ms.size()));
  }
  double AbsQuantile(double q) const {
    std::vector<double> a;
    a.reserve(ms.size());
    for (double e : ms) a.push_back(std::abs(e));
    std::sort(a.begin(), a.end());
    return a.empty() ? 0 : a[std::min(a.size() - 1, std::size_t(q * double(a.size())))];
  }
};

void BM_SongClock(benchmark::State& state) {
  const int block = int(state.range(0));
  const double ppm = double(state.range(1));
  const bool streamed = state.range(2) != 0;
  const double deviceRate = OUTPUT_RATE * (1.0 + ppm * 1e-6);  // frames per wall-clock second
  auto clip = AudioClip::Create("song", 1, CLIP_RATE,
                                std::vector<float>(std::size_t((SONG_SECONDS + 2) * CLIP_RATE), 0.0f));
  const auto file = std::filesystem::temp_directory_path() / ("gg-bench-clock-" + std::to_string(getpid()) + ".wav");
  if (streamed) {
    clip->SaveWav(file.string());
    clip = AudioClip::Open(file.string());
    if (!clip || !clip->IsStreamed()) {
      state.SkipWithError("the song did not stream");
      return;
    }
  }
  Errors modelled, raw;
  for (auto _ : state) {
    simulatedNow = 0;
    AudioMixer mixer(OUTPUT_RATE), rawMixer(OUTPUT_RATE);
    mixer.SetClock(&SimulatedClock);
    rawMixer.SetExactClock(true);
    AudioVoice song(&mixer), rawSong(&rawMixer);
    song.SetClip(clip);
    rawSong.SetClip(clip);
    song.PlayScheduled(START_AT);
    rawSong.PlayScheduled(START_AT);
    const std::int64_t startFrame = std::llround(START_AT * OUTPUT_RATE);

    std::mt19937 random(1234u + unsigned(block) + unsigned(ppm + 1000));
    std::uniform_real_distribution<double> late(0.0, MAX_LATE);
    std::uniform_real_distribution<double> frameJitter(0.0, 0.001);
    std::vector<float> out(std::size_t(block) * 2);
    std::int64_t callback = 0;
    double nextCallback = late(random);
    int frame = 0;
    double previous = -1;
    while (true) {
      const double nextFrame = frame / 60.0 + frameJitter(random);
      if (nextFrame > SONG_SECONDS) break;
      if (nextCallback <= nextFrame) {
        // The device thread: one callback, stamped when it ran.
        simulatedNow = nextCallback;
        mixer.Render(out.data(), block, simulatedNow);
        rawMixer.Render(out.data(), block, simulatedNow);
        ++callback;
        const double due = double(callback * block) / deviceRate;
        nextCallback = std::max(nextCallback, due + late(random));
        continue;
      }
      // The main thread's per-frame song-clock read.
      simulatedNow = nextFrame;
      ++frame;
      const double read = song.TimeSamples();
      const double rawRead = rawSong.TimeSamples();
      if (simulatedNow < MEASURE_FROM) {
        previous = read;
        continue;
      }
      const double truth = (deviceRate * simulatedNow - double(startFrame)) * CLIP_RATE / OUTPUT_RATE;
      modelled.ms.push_back((read - truth) * 1000.0 / CLIP_RATE);
      raw.ms.push_back((rawRead - truth) * 1000.0 / CLIP_RATE);
      if (read < previous) ++modelled.backwards;
      previous = read;
    }
  }
  state.counters["sd_ms"] = modelled.Sd();
  state.counters["p99_ms"] = modelled.AbsQuantile(0.99);
  state.counters["max_ms"] = modelled.AbsQuantile(1.0);
  state.counters["mean_ms"] = modelled.Mean();
  state.counters["backwards"] = modelled.backwards;
  state.counters["raw_sd_ms"] = raw.Sd();
  state.counters["raw_p99_ms"] = raw.AbsQuantile(0.99);
  state.counters["raw_max_ms"] = raw.AbsQuantile(1.0);
  state.counters["reads"] = double(modelled.ms.size());
  std::error_code ec;
  std::filesystem::remove(file, ec);
}

BENCHMARK(BM_SongClock)
    ->ArgNames({"buffer", "ppm", "streamed"})
    ->ArgsProduct({{128, 256, 512, 1024}, {-100, 0, 100}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
