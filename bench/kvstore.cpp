// What the persistent store costs: a committed write as the game saves a record, a read, opening.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

std::string BenchFile() {
  fs::path folder = fs::temp_directory_path() / "bench-kvstore";
  fs::remove_all(folder);
  fs::create_directories(folder);
  return (folder / "prefs.db").string();
}

// SetString then Save, as every record writer does after a change.
void BM_SetStringAndSave(benchmark::State& state) {
  Engine::SqliteStore store(BenchFile());
  const std::string value(static_cast<size_t>(state.range(0)), 'x');
  for (auto _ : state) {
    store.SetString("SaveGame", value);
    store.Save();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SetStringAndSave)
    ->Arg(1 << 10)
    ->Arg(64 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);

void BM_GetString(benchmark::State& state) {
  Engine::SqliteStore store(BenchFile());
  store.SetString("SaveGame", std::string(static_cast<size_t>(state.range(0)), 'x'));
  for (auto _ : state) benchmark::DoNotOptimize(store.GetString("SaveGame"));
}
BENCHMARK(BM_GetString)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// Start-up: opening a store holding a few records, one of them large, including the check.
void BM_Open(benchmark::State& state) {
  const std::string file = BenchFile();
  {
    Engine::SqliteStore store(file);
    store.SetString("SaveGame", std::string(200 << 10, 'x'));
    store.SetString("AchievementsProgress", std::string(8 << 10, 'y'));
    store.SetString("big", std::string(static_cast<size_t>(state.range(0)), 'z'));
  }
  for (auto _ : state) {
    Engine::SqliteStore store(file);
    benchmark::DoNotOptimize(store.HasKey("SaveGame"));
  }
}
BENCHMARK(BM_Open)->Arg(0)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
