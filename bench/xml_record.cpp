// Writing and reading a progress record of 54 levels, the size the game stores after each song.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/XmlRecord.h"
#include "engine/xml/SampleRecords.h"

namespace {

Sample::Progress MakeProgress() {
  Sample::Progress progress;
  progress.layout = Sample::MakeLayout(3, 6, 3);  // 3 x 6 x 3 = 54 pins
  progress.tags = {"rock", "blues"};
  return progress;
}

void BM_XmlWrite54Levels(benchmark::State& state) {
  Sample::Progress progress = MakeProgress();
  // Declared outside the loop because each pass destroys its text; the counter then reports the
  // length from the last pass.
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = Engine::XmlWrite(progress);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_XmlWrite54Levels)->Unit(benchmark::kMicrosecond);

void BM_XmlRead54Levels(benchmark::State& state) {
  // The input is written once, before the loop, so only parsing is timed. It comes from the same
  // writer that the benchmark above measures, so both work on the same 54-level text.
  std::string text = Engine::XmlWrite(MakeProgress());
  for (auto _ : state) {
    auto progress = Engine::XmlRead<Sample::Progress>(text, nullptr);
    if (!progress) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(progress);
  }
}
BENCHMARK(BM_XmlRead54Levels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
