// The game controller on the headless runtime: a frame of a running song (clock read, release,
// guitar update, both tracks mixed), one judged hit and completion, and loading a level.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/XmlRecord.h"
#include "game/GameModel.h"
#include "gamescene/GameController.h"
#include "gamescene/GameRig.h"
#include "gamescene/guitar/GuitarController.h"
#include "savedata/GameDataContainer.h"
#include "savedata/SaveGame.h"
#include "savedata/SongsDataContainer.h"
#include "support/Harness.h"
#include "support/SongFiles.h"

namespace {

using namespace Zorvan::GuitarGame;
using namespace Zorvan::GuitarGame::Game;
using SaveData::Difficulty;
using SaveData::GameDataContainer;
using SaveData::Level;
using SaveData::Song;
using SaveData::SongsDataContainer;
using SaveData::Stage;

constexpr double SONG_SECONDS = 60.0;
constexpr int CHART_NOTES = 600;  // ten a second, on the busiest charts' pace

// One song of a minute with a chart of 600 notes, its tracks, and a layout around it.
void WriteContent(const Support::TempDir& assets) {
  SongsDataContainer songs;
  Song s;
  s.id = 1;
  s.AudioFileName = "Song1";
  s.GuitarAudioFileName = "Song1 guitar";
  s.MidiFileName = "Song1";
  s.GuitarVolume = 0.8f;
  s.NoteLongThreshold = 0.8f;
  songs.Songs.push_back(s);
  GameDataContainer layout;
  int id = 1;
  for (DifficultyLevels d : {DifficultyLevels::Easy, DifficultyLevels::Normal}) {
    Difficulty difficulty;
    difficulty.difficultyLevel = d;
    difficulty.bonusStreak = 5;
    difficulty.fallingTimeDots = 1.3f;
    for (int st = 0; st < 2; ++st) {
      Stage stage;
      stage.id = id;
      for (int l = 0; l < 2; ++l) {
        Level level;
        level.id = id++;
        level.SongId = 1;
        stage.Levels.push_back(level);
      }
      difficulty.Stages.push_back(stage);
    }
    layout.difficultyCollection.push_back(difficulty);
  }
  assets.Write("XmlData/SongsData.xml", Engine::XmlWrite(songs));
  assets.Write("XmlData/GameData.xml", Engine::XmlWrite(layout));

  const int keys[] = {49, 50, 51, 52, 59};
  std::vector<Support::ChartNote> chart;
  for (int i = 0; i < CHART_NOTES; ++i) chart.push_back({2 + i * 0.095, 0.06, keys[i % 5]});
  Support::WriteChart(assets, "Song1", chart);
  Support::WriteTone(assets, "Audio/Music/Song1", SONG_SECONDS, 0.3f);
  Support::WriteTone(assets, "Audio/Music/Song1 guitar", SONG_SECONDS, 0.3f);
}

// A runtime with the game scene's rig open on the sample level (the second level of Normal's
// second stage).
class Game {
 public:
  Game() {
    Engine::Log::SetEcho(false);
    WriteContent(harness.Assets());
    harness.LoadScene(GameTesting::GAME_RIG, "GameScene");
    controller = Engine::FindObjectOfType<GameController>();
    guitar = Engine::FindObjectOfType<GuitarController>();
    RunToSong();
  }
  void RunToSong() {
    for (int i = 0; i < 600 && !controller->IsGameRun(); ++i) harness.Runtime().Frame();
  }

  Support::Harness harness;
  GameController* controller = nullptr;
  GuitarController* guitar = nullptr;
};

void BM_SongFrame(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    if (!game.controller->IsGameRun()) {
      state.PauseTiming();
      game.controller->StartNewGame();
      game.RunToSong();
      state.ResumeTiming();
    }
    game.harness.Runtime().Frame();
  }
}
BENCHMARK(BM_SongFrame)->Unit(benchmark::kMicrosecond);

void BM_JudgedHitAndCompletion(benchmark::State& state) {
  Game game;
  int index = 0;
  for (auto _ : state) {
    game.guitar->OnHit(0.1);
    game.guitar->OnStreak(index);
    index = (index + 1) % CHART_NOTES;
  }
  benchmark::DoNotOptimize(game.controller->gameModel()->Score());
}
BENCHMARK(BM_JudgedHitAndCompletion);

void BM_LoadLevel(benchmark::State& state) {
  Game game;
  for (auto _ : state) game.controller->LoadGameModel();
  state.counters["entries"] = static_cast<double>(game.controller->gameModel()->Notes().size());
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
