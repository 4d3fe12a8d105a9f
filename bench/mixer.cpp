// The mix callback with 16 sources (resampled, pitched, looping, in three groups): time per
// callback as a fraction of the period it has to fill.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"
#include "engine/AudioVoice.h"

namespace {

using namespace Engine;

constexpr int OUTPUT_RATE = 48000;
constexpr int SOURCES = 16;

void BM_MixCallback(benchmark::State& state) {
  const int block = int(state.range(0));
  AudioMixer mixer(OUTPUT_RATE);
  mixer.SetExactClock(true);
  AudioMixerGroup* music = mixer.AddGroup("Music");
  AudioMixerGroup* effects = mixer.AddGroup("Effects");
  AudioMixerGroup* drums = mixer.AddGroup("Drums", effects);
  mixer.ExposeParameter("MusicVolume", music);
  mixer.ExposeParameter("DrumsVolume", drums);
  // Four seconds of interleaved stereo at 44100 Hz. The rate differs from the output's 48000, so
  // even the voice at pitch 1.0 (i = 8) needs resampling.
  std::vector<float> samples(std::size_t(44100) * 4 * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = float(std::sin(double(i) * 0.01));
  auto clip = AudioClip::Create("stereo", 2, 44100, samples);
  // Declared after the mixer whose address each voice receives, so the voices are destroyed before
  // it.
  std::vector<std::unique_ptr<AudioVoice>> voices;
  AudioMixerGroup* groups[] = {music, effects, drums};
  for (int i = 0; i < SOURCES; ++i) {
    auto voice = std::make_unique<AudioVoice>(&mixer);
    voice->SetClip(clip);
    voice->SetLoop(true);
    voice->SetPitch(0.6f + 0.05f * float(i));
    voice->SetVolume(0.5f);
    // Round robin over the groups: music gets six of the 16 sources, effects and drums five each.
    voice->SetOutputAudioMixerGroup(groups[i % 3]);
    voice->Play();
    voices.push_back(std::move(voice));
  }
  std::vector<float> out(std::size_t(block) * 2);
  // Seconds of sound in one block: 512 frames last about 10.7 ms, and a fraction of 1 means
  // rendering took that long.
  const double period = double(block) / OUTPUT_RATE;
  std::vector<double> fractions;
  fractions.reserve(1 << 20);
  // Counts callbacks to pick the voice and its volume: at n = 8 voice 1 gets 0.08, at n = 128
  // voice 0 gets 0.28.
  int n = 0;
  for (auto _ : state) {
    // A volume change every few callbacks keeps the command path in the measurement.
    if (++n % 8 == 0) voices[std::size_t(n / 8) % SOURCES]->SetVolume(float(n % 100) / 100.0f);
    const auto begin = std::chrono::steady_clock::now();
    mixer.Render(out.data(), block, 0.0);
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(out.data());
    fractions.push_back(std::chrono::duration<double>(end - begin).count() / period);
  }
  std::sort(fractions.begin(), fractions.end());
  // Needs the sorted order. The index is clamped because q = 1.0 gives the size itself, one past
  // the slowest callback.
  auto at = [&](double q) { return fractions[std::min(fractions.size() - 1, std::size_t(q * double(fractions.size())))]; };
  state.counters["p50_of_period"] = at(0.5);
  state.counters["p99_of_period"] = at(0.99);
  state.counters["max_of_period"] = at(1.0);
}

BENCHMARK(BM_MixCallback)->ArgName("buffer")->Arg(128)->Arg(512)->Arg(1024);

}  // namespace

BENCHMARK_MAIN();
