// What the player meets, measured on the packaged game in fresh processes (this program run as
// a child of itself, so that every figure starts from a cold start): start-up to the splash's
// first frame and to the menu, the change from the menu to the game scene's first frame, the
// resident memory during the longest song, the real game frame drawn offscreen at 540x960, a
// window's frame work time, the level load with the real tracks, and the heap allocations of
// frames that release notes. Window figures need a display (run under xvfb-run without one).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameManager.h"
#include "app/PrefsCommand.h"
#include "ChildRun.h"
#include "CountedAllocations.h"
#include "engine/Analytics.h"
#include "engine/AudioOutput.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/SqliteStore.h"
#include "engine/Time.h"
#include "gamescene/GameController.h"
#include "null/NullAudioDevice.h"
#include "null/NullPlatform.h"
#include "savedata/SaveGame.h"
#include "sdl2/SdlAudioDevice.h"
#include "sdl2/SdlPlatform.h"
#include "sdl2/SdlRenderDevice.h"


namespace {

namespace fs = std::filesystem;
using namespace Zorvan::GuitarGame;
using Clock = std::chrono::steady_clock;

constexpr int RUNS = 5;
constexpr double MENU_SETTLE_SECONDS = 1.0;   // the menu shown before the player moves on
constexpr double WINDOW_SONG_SECONDS = 20.0;  // of a song played in a window, in real time
constexpr double FRAMES_SONG_SECONDS = 60.0;  // of a song drawn offscreen
constexpr int LEVEL_LOADS = 10;


double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
double NowNs() { return double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count()); }

double ResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024;
  return 0;
}

// The heap in use (arenas and large blocks), which leaves out the mapped code and data of the
// graphics driver's libraries that a window's resident size is mostly made of.
double HeapMb() {
  const struct mallinfo2 m = mallinfo2();
  return double(m.uordblks + m.hblkhd) / (1024 * 1024);
}

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))];
}

// --- The child: one run of the game ------------------------------------------------------------

// The game as main() sets it up: a window (or headless), the player's store on disk, the audio
// device, and hooks on each side of the frame's drawing.
class Session {
 public:
  enum class Output { Headless, Offscreen, Window };

  explicit Session(Output output)
      : dataDir(fs::temp_directory_path() / ("gg-bench-journey-" + std::to_string(getpid()))) {
    fs::create_directories(dataDir);
    Engine::Log::SetEcho(false);
    Engine::EngineConfig config;
    config.assetsDir = GG_BUILD_ASSETS_DIR;
    config.dataDir = dataDir.string();
    config.headless = output != Output::Window;
    std::unique_ptr<Engine::Platform> platform;
    if (output == Output::Window && Engine::SdlDisplayAvailable()) {
      auto sdl = std::make_unique<Engine::SdlPlatform>();
      if (sdl->Ok()) platform = std::move(sdl);
    }
    windowed = platform != nullptr;
    if (!platform) platform = std::make_unique<Engine::NullPlatform>(config.dataDir);
    runtime = std::make_unique<Engine::Runtime>(config, std::move(platform));
    store = std::make_unique<Engine::SqliteStore>(DefaultStoreFile(dataDir.string()));
    Engine::Prefs::SetStore(store.get());
    Engine::Analytics::SetOutputFile((dataDir / "analytics.jsonl").string());
    auto& audio = Engine::AudioOutput::Of(*runtime);
    if (!windowed || !audio.Start(*runtime, std::make_unique<Engine::SdlAudioDevice>()))
      audio.Start(*runtime, std::make_unique<Engine::NullAudioDevice>());
    // The renderer adds its own hook with the first device: these two stand on either side.
    runtime->AddFrameHook(Engine::FramePhase::Render, [this] { renderStart = Clock::now(); });
    if (windowed) {
      Engine::WindowConfig window;
      Engine::Graphics::SetDevice(
          Engine::CreateSdlWindowDevice(window, static_cast<Engine::SdlPlatform*>(&runtime->GetPlatform())));
    } else if (output == Output::Offscreen) {
      Engine::Graphics::SetDevice(Engine::CreateSdlOffscreenDevice(540, 960));
    }
    runtime->AddFrameHook(Engine::FramePhase::Render, [this] {
      renderEnd = Clock::now();
      drawnScene = Engine::SceneManager::ActiveSceneName();
    });
  }
  ~Session() {
    runtime.reset();
    Engine::Prefs::SetStore(nullptr);
    store.reset();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
  }

  // One frame; a real one is paced at 60 a second, as the game's loop does. Its work time is
  // the frame without the wait.
  void Frame() {
    Engine::Platform& platform = runtime->GetPlatform();
    const double paceFrom = platform.Now();
    const Clock::time_point start = Clock::now();
    runtime->Frame();
    work = Clock::now() - start;
    if (!platform.IsSimulated()) platform.SleepUntil(paceFrom + 1.0 / 60);
  }
  double RenderMs() const { return Ms(renderEnd - renderStart); }

  // The Normal level whose backing track is the longest, built as the map builds it.
  SaveData::Level* LongestNormalLevel() {
    SaveData::SaveGame& record = *GameManager::Instance()->GameProgress();
    SaveData::Level* longest = nullptr;
    double longestSeconds = 0;
    for (SaveData::Difficulty& difficulty : record.gameData->difficultyCollection) {
      if (difficulty.difficultyLevel != Zorvan::GuitarGame::Game::DifficultyLevels::Normal) continue;
      for (SaveData::Stage& stage : difficulty.Stages)
        for (SaveData::Level& level : stage.Levels) {
          const SaveData::Song* song = record.GetSong(level.SongId);
          if (!song || song->IsAvailableSoon) continue;
          const double seconds = TrackSeconds("Audio/Music/" + song->AudioFileName.value_or(""));
          if (seconds > longestSeconds) longestSeconds = seconds, longest = &level;
        }
    }
    songSeconds = longestSeconds;
    return longest;
  }
  void StartSong(SaveData::Level& level, bool autoplay) {
    record().currentdifficultyLevel = Zorvan::GuitarGame::Game::DifficultyLevels::Normal;
    GameManager::Instance()->InitGameModel(level);
    if (autoplay) {
      Engine::GameObject* player = Engine::GameObject::Create("Autoplay");
      Engine::GameObject::DontDestroyOnLoad(player);
      player->AddComponent<Autoplay>()->quitWhenDone = false;
    }
    GameManager::Instance()->LoadScene("GameScene");
  }
  Zorvan::GuitarGame::Game::GameController* Controller() const { return Engine::FindObjectOfType<Zorvan::GuitarGame::Game::GameController>(); }

  fs::path dataDir;
  bool windowed = false;
  std::unique_ptr<Engine::Runtime> runtime;
  std::unique_ptr<Engine::SqliteStore> store;
  Clock::time_point renderStart, renderEnd;
  std::string drawnScene;
  Clock::duration work{};
  double songSeconds = 0;

 private:
  static SaveData::SaveGame& record() { return *GameManager::Instance()->GameProgress(); }
  static double TrackSeconds(const std::string& resource) {
    const std::string file = Engine::Resources::FindFile(resource, Engine::ResourceKind::AudioClip);
    SF_INFO info{};
    SNDFILE* f = file.empty() ? nullptr : sf_open(file.c_str(), SFM_READ, &info);
    if (!f) return 0;
    sf_close(f);
    return info.samplerate > 0 ? double(info.frames) / info.samplerate : 0;
  }
};

void Report(const char* key, double value) { std::printf("%s %.6f\n", key, value); }

// From the exec to the splash's first frame and the menu's, then from asking for the game
// scene on the menu to its first frame.
int Journey(Session::Output output, double startNs) {
  Session game(output);
  if (output == Session::Output::Window && !game.windowed) return 3;
  double splash = -1, menu = -1;
  Engine::SceneManager::LoadScene("SplashScreen");
  for (int i = 0; i < 60 * 30 && menu < 0; ++i) {
    game.Frame();
    const double since = (double(std::chrono::duration_cast<std::chrono::nanoseconds>(game.renderEnd.time_since_epoch()).count()) - startNs) / 1e6;
    if (splash < 0 && game.drawnScene == "SplashScreen") splash = since;
    if (menu < 0 && game.drawnScene == "MainMenuScene") menu = since;
  }
  if (menu < 0) return 4;
  const double settleUntil = Engine::Time::UnscaledTime() + MENU_SETTLE_SECONDS;
  while (Engine::Time::UnscaledTime() < settleUntil) game.Frame();
  SaveData::SaveGame& record = *GameManager::Instance()->GameProgress();
  SaveData::Level* level = record.GetCurrentLevelForDifficulty(record.currentdifficultyLevel);
  if (!level) return 5;
  const Clock::time_point asked = Clock::now();
  GameManager::Instance()->InitGameModel(*level);
  GameManager::Instance()->LoadScene("GameScene");
  double change = -1;
  for (int i = 0; i < 60 * 30 && change < 0; ++i) {
    game.Frame();
    if (game.drawnScene == "GameScene") change = Ms(game.renderEnd - asked);
  }
  Report("splash_ms", splash);
  Report("menu_ms", menu);
  Report("scene_change_ms", change);
  return change < 0 ? 6 : 0;
}

// The longest song, played by the autoplayer: resident memory and heap while it runs; with a
// device, each frame's drawing and work time; allocations of the frames that release a note and
// of the others.
int Song(Session::Output output, double seconds) {
  Session game(output);
  if (output == Session::Output::Window && !game.windowed) return 3;
  for (int i = 0; i < 5; ++i) game.Frame();  // the manager's start-up
  SaveData::Level* level = game.LongestNormalLevel();
  if (!level) return 5;
  game.StartSong(*level, true);
  std::vector<double> resident, heap, render, work;
  std::vector<double> releaseAllocations, otherAllocations;
  Zorvan::GuitarGame::Game::GameController* controller = nullptr;
  double songStart = -1;
  for (int i = 0; i < 60 * 60 * 10; ++i) {
    const int before = controller ? controller->NoteIndex() : 0;
    const long allocatedBefore = allocations.load(std::memory_order_relaxed);
    game.Frame();
    const long allocated = allocations.load(std::memory_order_relaxed) - allocatedBefore;
    if (!controller) controller = game.Controller();
    if (!controller || !controller->IsGameRun()) {
      if (songStart >= 0) break;  // the song is over
      continue;
    }
    if (songStart < 0) {
      songStart = Engine::Time::UnscaledTime();
      continue;  // the frame that started the tracks
    }
    if (controller->NoteIndex() != before) releaseAllocations.push_back(double(allocated));
    else otherAllocations.push_back(double(allocated));
    if (i % 30 == 0) {
      resident.push_back(ResidentMb());
      heap.push_back(HeapMb());
    }
    render.push_back(game.RenderMs());
    work.push_back(Ms(game.work));
    if (Engine::Time::UnscaledTime() - songStart >= seconds) break;
  }
  if (resident.empty()) return 6;
  Report("song_s", game.songSeconds);
  Report("resident_max_mb", Quantile(resident, 1.0));
  Report("resident_median_mb", Quantile(resident, 0.5));
  Report("heap_max_mb", Quantile(heap, 1.0));
  Report("render_p50_ms", Quantile(render, 0.5));
  Report("render_p99_ms", Quantile(render, 0.99));
  Report("work_p50_ms", Quantile(work, 0.5));
  Report("work_p99_ms", Quantile(work, 0.99));
  Report("release_frames", double(releaseAllocations.size()));
  Report("allocs_release_frame_mean", releaseAllocations.empty() ? 0 : [&] {
    double sum = 0;
    for (double a : releaseAllocations) sum += a;
    return sum / double(releaseAllocations.size());
  }());
  Report("allocs_release_frame_max", Quantile(releaseAllocations, 1.0));
  Report("allocs_other_frame_p50", Quantile(otherAllocations, 0.5));
  Report("allocs_other_frame_max", Quantile(otherAllocations, 1.0));
  return 0;
}

// Loading the level (its chart and its two real tracks) again and again in the game scene.
int LevelLoad() {
  Session game(Session::Output::Headless);
  for (int i = 0; i < 5; ++i) game.Frame();
  SaveData::Level* level = game.LongestNormalLevel();
  if (!level) return 5;
  game.StartSong(*level, false);
  Zorvan::GuitarGame::Game::GameController* controller = nullptr;
  for (int i = 0; i < 120 && !controller; ++i) {
    game.Frame();
    controller = game.Controller();
  }
  if (!controller) return 6;
  game.Frame();
  std::vector<double> loads;
  for (int i = 0; i < LEVEL_LOADS; ++i) {
    const Clock::time_point start = Clock::now();
    controller->LoadGameModel();
    loads.push_back(Ms(Clock::now() - start));
  }
  Report("level_load_min_ms", Quantile(loads, 0.0));
  Report("level_load_median_ms", Quantile(loads, 0.5));
  return 0;
}

int RunChild(const std::string& what, double startNs) {
  if (what == "journey-headless") return Journey(Session::Output::Headless, startNs);
  if (what == "journey-window") return Journey(Session::Output::Window, startNs);
  if (what == "song-headless") return Song(Session::Output::Headless, 1e9);
  if (what == "song-offscreen") return Song(Session::Output::Offscreen, FRAMES_SONG_SECONDS);
  if (what == "song-window") return Song(Session::Output::Window, WINDOW_SONG_SECONDS);
  if (what == "level-load") return LevelLoad();
  return 2;
}

// --- The parent: runs children and gathers their figures -----------------------------------------

// One child run, timed from just before the exec.
std::map<std::string, double> RunOnce(const std::string& what) {
  return BenchSupport::RunChild(what, std::to_string(NowNs()));
}

// Runs the child `runs` times and sets each figure's minimum and median (or, for `worst`
// figures, their maximum) as counters.
void Measure(benchmark::State& state, const std::string& what, int runs,
             const std::vector<std::string>& worst = {}) {
  std::map<std::string, std::vector<double>> all;
  for (auto _ : state) {
    for (int r = 0; r < runs; ++r) {
      const auto figures = RunOnce(what);
      if (figures.empty()) {
        state.SkipWithError(("the child run failed: " + what).c_str());
        return;
      }
      for (const auto& [key, value] : figures) all[key].push_back(value);
    }
  }
  for (const auto& [key, values] : all) {
    if (std::find(worst.begin(), worst.end(), key) != worst.end()) {
      state.counters[key] = Quantile(values, 1.0);
    } else {
      state.counters[key + "_min"] = Quantile(values, 0.0);
      state.counters[key + "_median"] = Quantile(values, 0.5);
    }
  }
}

void BM_Journey(benchmark::State& state, const char* what) { Measure(state, what, RUNS); }
BENCHMARK_CAPTURE(BM_Journey, headless, "journey-headless")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Journey, window, "journey-window")->Iterations(1)->Unit(benchmark::kMillisecond);

const std::vector<std::string> WORST = {"resident_max_mb", "heap_max_mb", "render_p99_ms", "work_p99_ms",
                                        "allocs_release_frame_max", "allocs_other_frame_max"};
void BM_Song(benchmark::State& state, const char* what) { Measure(state, what, 1, WORST); }
BENCHMARK_CAPTURE(BM_Song, headless, "song-headless")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Song, offscreen, "song-offscreen")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Song, window, "song-window")->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LevelLoad(benchmark::State& state) { Measure(state, "level-load", 1); }
BENCHMARK(BM_LevelLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "--child") return RunChild(argv[2], std::strtod(argv[3], nullptr));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
