// The MIDI player's two halves: the main thread rendering one frame of a busy four-part
// arrangement into its stream (time per frame), and the mix callback playing that stream beside
// 16 clip voices (time per callback as a fraction of its period, and heap allocations per
// callback, which must be none).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "CountedAllocations.h"
#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"
#include "engine/AudioStream.h"
#include "engine/AudioVoice.h"
#include "engine/MidiSequencer.h"
#include "engine/StreamSynthesizer.h"
#include "support/MidiWriter.h"


namespace {

using namespace Engine;

constexpr int RATE = 48000;
constexpr int FRAME = RATE / 60;

// Two minutes at 120 beats a minute: drums in eighths, bass in quarters, four-note chords on
// every beat and a lead in sixteenths, so that dozens of voices sound at once.
std::vector<std::uint8_t> BusyArrangement() {
  TestSupport::MidiWriter writer;
  auto& t = writer.AddTrack();
  t.Tempo(0, 500000).Raw(0, {0xC1, 33}).Raw(0, {0xC2, 29}).Raw(0, {0xC3, 30});
  for (std::uint32_t beat = 0; beat < 240; ++beat) {
    const std::uint32_t at = beat * 480;
    t.Note(at, 240, 36, 100, 9).Note(at + 240, 240, 42, 80, 9);
    t.Note(at, 480, 40 + int(beat % 4) * 2, 100, 1);
    for (int k : {52, 55, 59, 64}) t.Note(at, 480, k + int(beat % 4), 70, 2);
    for (std::uint32_t s = 0; s < 4; ++s) t.Note(at + s * 120, 110, 64 + int((beat + s) % 12), 90, 3);
  }
  return writer.Bytes();
}

void BM_SynthesizerFrame(benchmark::State& state) {
  StreamSynthesizer synthesizer(RATE, -1, 40);
  MidiSequencer sequencer(synthesizer);
  const auto midi = BusyArrangement();
  sequencer.LoadMidi(midi);
  AudioStream stream(RATE / 2);
  std::vector<float> played(std::size_t(FRAME) * 2);
  synthesizer.Fill(stream, 1 << 30);
  std::vector<double> seconds;
  for (auto _ : state) {
    stream.Read(played.data(), FRAME);  // what the mixer took since the last frame
    if (!sequencer.IsPlaying()) sequencer.LoadMidi(midi);
    const auto begin = std::chrono::steady_clock::now();
    synthesizer.Fill(stream, 1 << 30);
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
  }
  std::sort(seconds.begin(), seconds.end());
  state.counters["p99_ms"] = 1000 * seconds[std::min(seconds.size() - 1, std::size_t(0.99 * double(seconds.size())))];
  state.counters["max_ms"] = 1000 * seconds.back();
}
BENCHMARK(BM_SynthesizerFrame)->Unit(benchmark::kMillisecond);

void BM_MixCallbackWithStream(benchmark::State& state) {
  const int block = int(state.range(0));
  AudioMixer mixer(RATE);
  mixer.SetExactClock(true);
  AudioMixerGroup* music = mixer.AddGroup("Music");
  std::vector<float> samples(std::size_t(44100) * 4 * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = float(std::sin(double(i) * 0.01));
  auto clip = AudioClip::Create("stereo", 2, 44100, samples);
  std::vector<std::unique_ptr<AudioVoice>> voices;
  for (int i = 0; i < 16; ++i) {
    voices.push_back(std::make_unique<AudioVoice>(&mixer));
    voices.back()->SetClip(clip);
    voices.back()->SetLoop(true);
    voices.back()->SetPitch(0.6f + 0.05f * float(i));
    voices.back()->Play();
  }
  auto stream = std::make_shared<AudioStream>(RATE / 2);
  AudioVoice midi(&mixer);
  midi.SetOutputAudioMixerGroup(music);
  midi.PlayStream(stream);
  std::vector<float> frames(std::size_t(block) * 2, 0.25f);
  std::vector<float> out(std::size_t(block) * 2);
  const double period = double(block) / RATE;
  std::vector<double> fractions;
  fractions.reserve(1 << 20);
  long inCallbacks = 0;
  for (auto _ : state) {
    stream->Write(frames.data(), block);
    const long before = allocations.load(std::memory_order_relaxed);
    const auto begin = std::chrono::steady_clock::now();
    mixer.Render(out.data(), block, 0.0);
    const auto end = std::chrono::steady_clock::now();
    inCallbacks += allocations.load(std::memory_order_relaxed) - before;
    benchmark::DoNotOptimize(out.data());
    fractions.push_back(std::chrono::duration<double>(end - begin).count() / period);
  }
  std::sort(fractions.begin(), fractions.end());
  state.counters["p99_of_period"] = fractions[std::min(fractions.size() - 1, std::size_t(0.99 * double(fractions.size())))];
  state.counters["allocations_per_callback"] = double(inCallbacks) / double(fractions.size());
  state.counters["starved_frames"] = double(stream->StarvedFrames());
}
BENCHMARK(BM_MixCallbackWithStream)->ArgName("buffer")->Arg(512);

}  // namespace

BENCHMARK_MAIN();
