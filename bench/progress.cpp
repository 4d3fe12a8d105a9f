// The progress record at full size (54 levels, 18 songs): writing, reading, the launch merge and
// the application manager's start-up with a stored record.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "null/NullPlatform.h"
#include "savedata/SaveGame.h"
#include "savedata/SerializationExtensions.h"
#include "support/Harness.h"

namespace {

using namespace Zorvan::GuitarGame;
using namespace Zorvan::GuitarGame::SaveData;
using Game::DifficultyLevels;

// A packaged catalogue and layout the size of the game's, in a folder of their own.
void WriteContent(const Support::TempDir& dir) {
  SongsDataContainer songs;
  for (int i = 1; i <= 18; ++i) {
    Song s;
    s.id = i;
    s.Title = "Song " + std::to_string(i);
    s.AudioFileName = s.MidiFileName = "Song" + std::to_string(i);
    s.GuitarAudioFileName = "Song" + std::to_string(i) + " guitar";
    s.GoogleGamesId = s.GameCenterId = "board" + std::to_string(i);
    s.GuitarVolume = 0.8f;
    s.NoteLongThreshold = 0.3f;
    songs.Songs.push_back(s);
  }
  GameDataContainer layout;
  // Stage ids run on across the difficulties instead of restarting: 3 difficulties of 6 stages
  // give ids 1 to 18, so no two stages in the layout share one.
  int stageId = 1;
  for (DifficultyLevels d :
       {DifficultyLevels::Easy, DifficultyLevels::Normal, DifficultyLevels::Hard}) {
    Difficulty difficulty;
    difficulty.difficultyLevel = d;
    difficulty.bonusStreak = 5;
    difficulty.fallingTimeDots = 1.3f;
    for (int s = 0; s < 6; ++s) {
      Stage stage;
      stage.id = stageId++;
      stage.name = "Stage";
      for (int l = 0; l < 3; ++l) {
        Level level;
        // Song ids restart for each difficulty and cover 1 to 18, the ids given to the songs
        // above: s = 0, l = 0 gives 1 and s = 5, l = 2 gives 18. Changing either loop bound means
        // changing the song count too, or levels will name songs that do not exist.
        level.SongId = s * 3 + l + 1;
        // Because song ids stay below 100, the difficulty's hundreds keep the ids of different
        // difficulties apart.
        level.id = static_cast<int>(d) * 100 + level.SongId;
        level.Title = "Level";
        stage.Levels.push_back(level);
      }
      difficulty.Stages.push_back(stage);
    }
    layout.difficultyCollection.push_back(difficulty);
  }
  dir.Write("XmlData/SongsData.xml", Engine::XmlWrite(songs));
  dir.Write("XmlData/GameData.xml", Engine::XmlWrite(layout));
  dir.Write("placeholder.scene.xml", "<scene/>");
}

// The folder is filled on the first call and shared by all later ones. It has static storage, so
// it outlasts every benchmark that reads from it.
const Support::TempDir& TheContent() {
  static const Support::TempDir content;
  // The comma expression runs the writer once, as part of initialising the static. It must stay
  // below the folder's declaration, which has to be initialised first.
  static const bool written = (WriteContent(content), true);
  (void)written;
  return content;
}

// A played record: every level has results, as after a finished campaign.
SaveGame PlayedRecord() {
  // The resource root stays set after this function returns, and the merge benchmark relies on
  // that when it reads the packaged files.
  Engine::Resources::SetRoot(TheContent().Path().string());
  SaveGame record;
  record.ResetSaveGame();
  record.UnlockAllLevels();
  for (Difficulty& d : record.gameData->difficultyCollection)
    for (Stage& s : d.Stages)
      for (Level& l : s.Levels) {
        // Adding the id makes scores differ between levels: id 118 would get 12463.
        l.BestScore = 12345 + l.id;
        l.BestHitRate = 0.87654f;
        l.Stars = 2;
      }
  return record;
}

void BM_SerializeRecord(benchmark::State& state) {
  Engine::Log::SetEcho(false);
  SaveGame record = PlayedRecord();
  for (auto _ : state)
    benchmark::DoNotOptimize(SerializationExtensions::XmlSerializeToString(record));
}
BENCHMARK(BM_SerializeRecord)->Unit(benchmark::kMicrosecond);

void BM_DeserializeRecord(benchmark::State& state) {
  Engine::Log::SetEcho(false);
  std::string text = SerializationExtensions::XmlSerializeToString(PlayedRecord());
  for (auto _ : state)
    benchmark::DoNotOptimize(SerializationExtensions::XmlDeserializeFromString<SaveGame>(text));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_DeserializeRecord)->Unit(benchmark::kMicrosecond);

void BM_MergeAtLaunch(benchmark::State& state) {
  Engine::Log::SetEcho(false);
  SaveGame played = PlayedRecord();
  for (auto _ : state) {
    state.PauseTiming();
    // The merge changes the record in place, so each pass starts from a new copy, taken while the
    // clock is stopped.
    SaveGame record = played;
    state.ResumeTiming();
    record.InitSaveGame();  // reads both packaged resources from disk
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(BM_MergeAtLaunch)->Unit(benchmark::kMicrosecond);

// From the first Instance call to a ready manager: load, parse and merge the stored record,
// classify the device, create the services.
void BM_ManagerStartup(benchmark::State& state) {
  Engine::Log::SetEcho(false);
  Engine::MemoryStore store;
  store.SetString("SaveGame", SerializationExtensions::XmlSerializeToString(PlayedRecord()));
  // Prefs is given a pointer to a local object, so it has to be detached again before this
  // function returns.
  Engine::Prefs::SetStore(&store);
  for (auto _ : state) {
    state.PauseTiming();
    Engine::EngineConfig config;
    config.assetsDir = TheContent().Path().string();
    auto runtime = std::make_unique<Engine::Runtime>(
        config, std::make_unique<Engine::NullPlatform>(TheContent().Path().string()));
    Engine::SceneManager::CreateEmptyScene("SplashScreen");
    state.ResumeTiming();
    benchmark::DoNotOptimize(GameManager::Instance());
    state.PauseTiming();
    // Tear-down is done by hand while the clock is stopped. Left to the end of the scope, it would
    // run after timing resumes and be counted as start-up.
    runtime.reset();
    state.ResumeTiming();
  }
  Engine::Prefs::SetStore(nullptr);
}
BENCHMARK(BM_ManagerStartup)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
