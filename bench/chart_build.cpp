// Chart build time: a generated MIDI file of N notes with tempo changes, from bytes to chart.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/AudioSettings.h"
#include "engine/Log.h"
#include "game/MidiController.h"
#include "support/MidiWriter.h"

namespace {

using namespace Zorvan::GuitarGame::Game;

// A lead part as the content tools write it: notes on every lane, a chord every eighth step,
// a long note every fifth, and a tempo change every 64 steps; a second (drum) track beside it.
std::vector<std::uint8_t> GenerateSong(int notes) {
  TestSupport::MidiWriter writer(480);
  auto& lead = writer.AddTrack();
  const int keys[] = {49, 50, 51, 52, 59, 60};
  std::uint32_t tick = 0;
  int written = 0;
  for (int step = 0; written < notes; ++step) {
    if (step % 64 == 0) lead.Tempo(tick, 400000 + (step / 64 % 5) * 50000);
    int key = keys[step % 6];
    std::uint32_t length = step % 5 == 0 ? 960 : 100;
    lead.Note(tick, length, key);
    ++written;
    if (step % 8 == 0 && written < notes) {
      lead.Note(tick + 4, length, keys[(step + 3) % 6]);
      ++written;
    }
    tick += 120;
  }
  auto& drums = writer.AddTrack();
  for (std::uint32_t t = 0; t < tick; t += 240) drums.Note(t, 60, 36, 100, 9);
  return writer.Bytes();
}

void ChartBuild(benchmark::State& state) {
  Engine::Log::SetEcho(false);
  Engine::AudioSettings::SetOutputSampleRate(48000);
  std::vector<std::uint8_t> bytes = GenerateSong(static_cast<int>(state.range(0)));
  std::size_t entries = 0;
  for (auto _ : state) {
    auto controller = std::make_unique<MidiController>();
    auto chart = controller->GetMidiDataFromBytes(bytes, 0.8f);
    entries = chart.size();
    benchmark::DoNotOptimize(chart.data());
    // Freeing the chart and the parsed file happens at the next level load, not in the build.
    state.PauseTiming();
    chart.clear();
    controller.reset();
    state.ResumeTiming();
  }
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

BENCHMARK(ChartBuild)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
