// The game controller on the headless runtime: a frame of a running song (clock read, release,
// guitar update, both tracks mixed), one judged hit and completion, and loading a level.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/GameManager.h"
#include "engine/AudioClip.h"
#include "engine/AudioOutput.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/XmlRecord.h"
#include "game/GameModel.h"
#include "gamescene/GameController.h"
#include "gamescene/guitar/GuitarController.h"
#include "null/NullAudioDevice.h"
#include "null/NullPlatform.h"
#include "savedata/GameDataContainer.h"
#include "savedata/SaveGame.h"
#include "savedata/SongsDataContainer.h"
#include "support/MidiWriter.h"

namespace {

namespace fs = std::filesystem;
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

constexpr const char* RIG = R"(<scene>
  <object name="GameController">
    <component type="AudioSource"><playOnEnable>false</playOnEnable></component>
    <component type="AudioSource"><playOnEnable>false</playOnEnable></component>
    <component type="ShakeEffect"/>
    <component type="SoundFxController"/>
    <component type="GameController"/>
  </object>
  <object name="Guitar"><component type="GuitarController"/></object>
  <object name="GameView"><component type="GameView"/>
    <object name="HUD"><component type="HUDController"/>
      <object name="StreakCounter"><component type="StreakCounter"/></object>
      <object name="ScoreBonusCounter"><component type="ScoreBonusCounter"/></object>
      <object name="PowerUps"><component type="PowerUpsController"/></object>
    </object>
  </object>
</scene>)";

// One song of a minute with a chart of 600 notes, its tracks, and a layout around it.
class Content {
 public:
  Content() : dir(fs::temp_directory_path() / ("gg-bench-game-" + std::to_string(getpid()))) {
    fs::create_directories(dir / "XmlData");
    fs::create_directories(dir / "Audio/Music");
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
    std::ofstream(dir / "XmlData/SongsData.xml") << Engine::XmlWrite(songs);
    std::ofstream(dir / "XmlData/GameData.xml") << Engine::XmlWrite(layout);

    TestSupport::MidiWriter writer(1000);
    auto& track = writer.AddTrack().Tempo(0, 1000000);
    const int keys[] = {49, 50, 51, 52, 59};
    for (int i = 0; i < CHART_NOTES; ++i) track.Note(2000 + i * 95, 60, keys[i % 5]);
    for (const char* suffix : {" easy", " normal", " hard"})
      writer.WriteFile((dir / ("Audio/Song1" + std::string(suffix) + ".mid")).string());

    std::vector<float> tone(static_cast<std::size_t>(SONG_SECONDS * 48000));
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.3f * std::sin(0.05f * float(i));
    auto clip = Engine::AudioClip::Create("tone", 1, 48000, std::move(tone));
    clip->SaveWav((dir / "Audio/Music/Song1.wav").string());
    clip->SaveWav((dir / "Audio/Music/Song1 guitar.wav").string());
  }
  ~Content() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

Content& TheContent() {
  static Content content;
  return content;
}

// A runtime with the rig open on the sample level (the second level of Normal's second stage).
class Game {
 public:
  Game() {
    Engine::Log::SetEcho(false);
    Engine::Prefs::SetStore(&store);
    Engine::EngineConfig config;
    config.assetsDir = TheContent().dir.string();
    runtime = std::make_unique<Engine::Runtime>(
        config, std::make_unique<Engine::NullPlatform>(TheContent().dir.string()));
    Engine::AudioOutput::Of(*runtime).Start(*runtime, std::make_unique<Engine::NullAudioDevice>());
    Engine::SceneManager::LoadSceneFromText(RIG, "GameScene", "GameScene.scene.xml");
    controller = Engine::FindObjectOfType<GameController>();
    guitar = Engine::FindObjectOfType<GuitarController>();
    RunToSong();
  }
  ~Game() {
    runtime.reset();
    Engine::Prefs::SetStore(nullptr);
  }
  void RunToSong() {
    for (int i = 0; i < 600 && !controller->IsGameRun(); ++i) runtime->Frame();
  }

  Engine::MemoryStore store;
  std::unique_ptr<Engine::Runtime> runtime;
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
    game.runtime->Frame();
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
