// guitar-game: plays the game (in a window, or headless), or runs one of its subcommands.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/GameManager.h"
#include "app/PrefsCommand.h"
#include "app/ProgressCommand.h"
#include "app/Report.h"
#include "engine/Analytics.h"
#include "engine/AudioOutput.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Screenshot.h"
#include "engine/SqliteStore.h"
#include "engine/Time.h"
#include "game/GameModel.h"
#include "null/NullAudioDevice.h"
#include "null/NullPlatform.h"
#include "savedata/SaveGame.h"
#include "sdl2/SdlAudioDevice.h"
#include "sdl2/SdlPlatform.h"
#include "sdl2/SdlRenderDevice.h"

namespace fs = std::filesystem;
using namespace Zorvan::GuitarGame;

namespace {

fs::path ExecutableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

// --assets, else next to the program (../assets from build/bin/), else the installed data folder.
std::string FindAssets(const CommandLine& cl) {
  if (!cl.assetsDir.empty()) return cl.assetsDir;
  std::error_code ec;
  for (const fs::path& candidate : {ExecutableDir() / ".." / "assets",
                                    ExecutableDir() / ".." / "share" / "guitar-game" / "assets"}) {
    if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec).string();
  }
  return GG_BUILD_ASSETS_DIR;
}

// The player's data folder: --data-dir, else the per-user folder of the desktop.
std::string DataFolder(const CommandLine& cl) {
  return cl.dataDir.empty() ? Engine::DefaultUserDataFolder() : cl.dataDir;
}

// Keeps the store set on the class-wide facade for as long as it lives.
class StoreInUse {
 public:
  explicit StoreInUse(const std::string& dataDir) : store_(DefaultStoreFile(dataDir)) {
    Engine::Prefs::SetStore(&store_);
  }
  ~StoreInUse() { Engine::Prefs::SetStore(nullptr); }
  Engine::SqliteStore& Store() { return store_; }

 private:
  Engine::SqliteStore store_;
};

// A song is played (rather than the splash screen and menus) when one is chosen or watched.
bool PlaysSong(const CommandLine& cl) {
  return cl.level || !cl.difficulty.empty() || !cl.autoplay.empty() || cl.report || cl.allLevels ||
         cl.scene == "GameScene";
}

// The level to play: --level on its own difficulty, else the current level of --difficulty or of
// the record's current difficulty, which becomes the chosen one. None, with a reason, otherwise.
SaveData::Level* ChooseLevel(const CommandLine& cl, SaveData::SaveGame& record, std::string& error) {
  if (!record.gameData) {
    error = "the progress record has no levels";
    return nullptr;
  }
  SaveData::Level* level = nullptr;
  if (cl.level) {
    for (SaveData::Difficulty& difficulty : record.gameData->difficultyCollection)
      for (SaveData::Stage& stage : difficulty.Stages)
        for (SaveData::Level& candidate : stage.Levels)
          if (candidate.id == *cl.level && !level) {
            level = &candidate;
            record.currentdifficultyLevel = difficulty.difficultyLevel;
          }
    if (!level) error = "no level " + std::to_string(*cl.level);
  } else {
    if (!cl.difficulty.empty()) record.currentdifficultyLevel = *Game::DifficultyFromName(cl.difficulty);
    level = record.GetCurrentLevelForDifficulty(record.currentdifficultyLevel);
    if (!level) error = "no current level on this difficulty";
  }
  if (level) {
    const SaveData::Song* song = record.GetSong(level->SongId);
    if (!song || song->IsAvailableSoon) {
      error = "level " + std::to_string(level->id) + " has no playable song";
      level = nullptr;
    }
  }
  return level;
}

// "perfect" or "human[:SEED]" (seed 1 when left out).
void ConfigureAutoplay(const std::string& mode, Autoplay& autoplay) {
  autoplay.play = !mode.empty();
  autoplay.human = mode.rfind("human", 0) == 0;
  if (autoplay.human && mode.size() > 6) {
    autoplay.seed = static_cast<std::uint32_t>(std::strtoul(mode.c_str() + 6, nullptr, 10));
  } else {
    autoplay.seed = 1;
  }
}

// A headless song that never ends is cut off after this much game time.
constexpr double MAX_SONG_SECONDS = 3600;
// The result view's badges and score have all come in by then.
constexpr double RESULT_REVEAL_SECONDS = 4;

// The resident memory of this process in kB, from /proc; 0 where it cannot be read.
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

// Builds the level's model and loads the game scene; with `watched`, the autoplayer (which only
// watches for the end when `mode` is empty) goes along.
Autoplay* StartSong(GameManager& manager, SaveData::Level& level, const std::string& mode,
                    bool watched) {
  manager.InitGameModel(level);
  Autoplay* autoplay = nullptr;
  if (watched) {
    Engine::GameObject* player = Engine::GameObject::Create("Autoplay");
    Engine::GameObject::DontDestroyOnLoad(player);
    autoplay = player->AddComponent<Autoplay>();
    ConfigureAutoplay(mode, *autoplay);
  }
  Engine::SceneManager::LoadScene("GameScene");
  return autoplay;
}

// The result of the song the autoplayer watched: at its end, or so far when it has not ended.
GameReport ReportOf(const Autoplay& autoplay, GameManager& manager, int previousBest) {
  GameReport report = MakeGameReport(*manager.currentGameModel, previousBest);
  report.ended = autoplay.Done();
  report.powerUpSwipes = autoplay.PowerUpSwipes();
  report.popupTaps = autoplay.PopupTaps();
  return report;
}

// Plays one song headless for at most `seconds` of game time; its result, ended or not, when it
// was watched.
std::optional<GameReport> PlaySongHeadless(Engine::Runtime& runtime, GameManager& manager,
                                           SaveData::Level& level, const CommandLine& cl,
                                           double seconds) {
  const int previousBest = level.BestScore;
  const bool watched = !cl.autoplay.empty() || cl.report || cl.allLevels;
  Autoplay* autoplay = StartSong(manager, level, cl.autoplay, watched);
  if (!autoplay) {
    runtime.Run(seconds);
    return std::nullopt;
  }
  autoplay->quitWhenDone = false;
  const double until = Engine::Time::UnscaledTime() + seconds;
  while (!autoplay->Done() && !runtime.QuitRequested() && Engine::Time::UnscaledTime() < until)
    runtime.Frame();
  // A picture of the result should show it revealed (badges lit), not its first frame.
  if (!cl.screenshot.empty() && autoplay->Done()) {
    const double settled = std::min(until, Engine::Time::UnscaledTime() + RESULT_REVEAL_SECONDS);
    while (!runtime.QuitRequested() && Engine::Time::UnscaledTime() < settled) runtime.Frame();
  }
  std::optional<GameReport> report;
  if (manager.currentGameModel) report = ReportOf(*autoplay, manager, previousBest);
  Engine::GameObject::Destroy(autoplay->gameObject());
  runtime.Frame();
  return report;
}

// The soak: every playable level of every difficulty in turn, one result line per song with the
// resident memory after it.
int PlayAllLevels(const CommandLine& cl, GameManager& manager) {
  Engine::Runtime& runtime = Engine::Runtime::Current();
  std::vector<int> ids;
  for (const SaveData::Difficulty& difficulty : manager.GameProgress()->gameData->difficultyCollection)
    for (const SaveData::Stage& stage : difficulty.Stages)
      for (const SaveData::Level& level : stage.Levels) ids.push_back(level.id);
  CommandLine one = cl;
  if (one.autoplay.empty()) one.autoplay = "perfect";
  int played = 0;
  for (int id : ids) {
    one.level = id;
    std::string error;
    SaveData::Level* level = ChooseLevel(one, *manager.GameProgress(), error);
    if (!level) continue;  // not playable yet
    const std::optional<GameReport> report =
        PlaySongHeadless(runtime, manager, *level, one, MAX_SONG_SECONDS);
    if (!report || !report->ended) {
      std::cerr << "guitar-game: level " << id << " did not end\n";
      return 1;
    }
    ++played;
    std::string line = GameReportJson(*report);
    line.insert(line.size() - 1, ",\"residentKb\":" + std::to_string(ResidentKb()));
    std::cout << line << std::endl;
  }
  return played > 0 ? 0 : 1;
}

int Play(const CommandLine& cl) {
  Engine::EngineConfig config;
  config.assetsDir = FindAssets(cl);
  config.dataDir = cl.dataDir;
  config.headless = cl.headless;
  config.screenWidth = cl.screenWidth;
  config.screenHeight = cl.screenHeight;
  config.screenDpi = cl.screenDpi;

  std::unique_ptr<Engine::Platform> platform;
  if (!cl.headless) {
    if (Engine::SdlDisplayAvailable()) {
      auto sdl = std::make_unique<Engine::SdlPlatform>();
      if (sdl->Ok()) platform = std::move(sdl);
    }
    if (!platform) {
      std::cerr << "No display available: running headless instead.\n";
      config.headless = true;
    }
  }
  if (!platform) platform = std::make_unique<Engine::NullPlatform>(cl.dataDir);

  Engine::Runtime runtime(config, std::move(platform));
  StoreInUse store(DataFolder(cl));
  Engine::Analytics::SetOutputFile(DataFolder(cl) + "/analytics.jsonl");
  auto& audio = Engine::AudioOutput::Of(runtime);
  if (config.headless || !audio.Start(runtime, std::make_unique<Engine::SdlAudioDevice>())) {
    audio.Start(runtime, std::make_unique<Engine::NullAudioDevice>());
  }
  // A window when there is a display; headless, an offscreen picture only when one is asked for.
  if (!config.headless) {
    Engine::WindowConfig window;
    window.width = cl.screenWidth;
    window.height = cl.screenHeight;
    Engine::Graphics::SetDevice(Engine::CreateSdlWindowDevice(
        window, static_cast<Engine::SdlPlatform*>(&runtime.GetPlatform())));
  }
  if (!Engine::Graphics::Device() && !cl.screenshot.empty()) {
    Engine::Graphics::SetDevice(Engine::CreateSdlOffscreenDevice(config.screenWidth, config.screenHeight));
  }
  double seconds = cl.seconds;
  if (!PlaysSong(cl)) {
    Engine::SceneManager::LoadScene(cl.scene.empty() ? "SplashScreen" : cl.scene);
    if (config.headless && seconds <= 0) seconds = 10;  // a headless run always ends
    runtime.Run(seconds);
    if (!cl.screenshot.empty() && !Engine::Screenshot::Capture(cl.screenshot)) return 1;
    return 0;
  }

  GameManager* manager = GameManager::Instance();
  if (!manager->GameProgress()) {
    std::cerr << "guitar-game: no progress record\n";
    return 1;
  }
  if (cl.allLevels) return PlayAllLevels(cl, *manager);
  std::string error;
  SaveData::Level* level = ChooseLevel(cl, *manager->GameProgress(), error);
  if (!level) {
    std::cerr << "guitar-game: " << error << "\n";
    return 1;
  }
  const bool watched = !cl.autoplay.empty() || cl.report;
  if (!config.headless) {
    // In a window the song plays in real time; the watcher ends the program once it is over, or
    // --seconds cuts it short with the result so far.
    const int previousBest = level->BestScore;
    Autoplay* autoplay = StartSong(*manager, *level, cl.autoplay, watched);
    if (autoplay) autoplay->announceClock = cl.report;
    runtime.Run(seconds);
    if (!cl.report) return 0;
    if (!autoplay || !manager->currentGameModel || (!autoplay->Done() && seconds <= 0)) {
      std::cerr << "guitar-game: the song did not end\n";
      return 1;
    }
    GameReport report = ReportOf(*autoplay, *manager, previousBest);
    SetFrameTimes(report, autoplay->FrameTimes());
    std::cout << GameReportJson(report) << std::endl;
    return 0;
  }
  if (seconds <= 0) seconds = watched ? MAX_SONG_SECONDS : 10;
  const std::optional<GameReport> report = PlaySongHeadless(runtime, *manager, *level, cl, seconds);
  if (!cl.screenshot.empty() && !Engine::Screenshot::Capture(cl.screenshot)) return 1;
  if (!cl.report) return 0;
  // Cut short by --seconds, the result so far is the answer asked for; otherwise it must end.
  if (!report || (!report->ended && cl.seconds <= 0)) {
    std::cerr << "guitar-game: the song did not end\n";
    return 1;
  }
  std::cout << GameReportJson(*report) << std::endl;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine cl = ParseCommandLine(args);
  if (!cl.error.empty()) {
    std::cerr << "guitar-game: " << cl.error << "\n" << Usage();
    return 2;
  }
  Engine::Log::SetVerbose(cl.verbose);
  if (cl.help) {
    std::cout << Usage();
    return 0;
  }
  if (!cl.command.empty() && cl.command.front() == "prefs") {
    StoreInUse store(DataFolder(cl));
    return RunPrefsCommand({cl.command.begin() + 1, cl.command.end()}, store.Store(), std::cin,
                           std::cout, std::cerr);
  }
  if (!cl.command.empty() && cl.command.front() == "progress") {
    StoreInUse store(DataFolder(cl));
    Engine::Resources::SetRoot(FindAssets(cl));
    return RunProgressCommand({cl.command.begin() + 1, cl.command.end()}, std::cout, std::cerr);
  }
  if (!cl.command.empty()) {
    std::cerr << "guitar-game: unknown command: " << cl.command.front() << "\n" << Usage();
    return 2;
  }
  return Play(cl);
}
