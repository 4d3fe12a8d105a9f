// guitar-game: plays the game (in a window, or headless), or runs one of its subcommands.
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/GameManager.h"
#include "app/LevelChoice.h"
#include "app/PrefsCommand.h"
#include "app/ProgressCommand.h"
#include "app/Report.h"
#include "app/ScriptedRun.h"
#include "app/Soak.h"
#include "app/SongRun.h"
#include "engine/Analytics.h"
#include "engine/AudioOutput.h"
#include "engine/Graphics.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Screenshot.h"
#include "engine/SqliteStore.h"
#include "null/NullAudioDevice.h"
#include "null/NullPlatform.h"
#include "savedata/SaveGame.h"
#include "savedata/ServiceSettings.h"
#include "sdl2/SdlAudioDevice.h"
#include "sdl2/SdlPlatform.h"
#include "sdl2/SdlRenderDevice.h"

namespace fs = std::filesystem;
using namespace Zorvan::GuitarGame;

namespace {

// Parses the arguments and then does one job: prints help, runs the prefs or progress subcommand
// on the stored data, or passes the rest to Play. Play settles the platform first, since that
// decides whether the run is headless, then builds the runtime on it, attaches the store, and
// picks audio and render devices to match. After that it runs a scene, every level, or one chosen
// song. Bad arguments, settings or scripts exit with 2 and a run that fails gives 1, but
// ScriptedRun has the last word on Play's result.
fs::path ExecutableDir() {
  std::error_code ec;
  // This link exists on Linux and names the running binary. Where it cannot be read, the error
  // code is set instead of an exception thrown, and the current folder stands in.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

// --assets, else next to the program (../assets from build/bin/), else the installed data folder.
std::string FindAssets(const CommandLine& cl) {
  if (!cl.assetsDir.empty()) return cl.assetsDir;
  std::error_code ec;
  // For a program in /usr/bin the candidates come out as /usr/assets and then
  // /usr/share/guitar-game/assets; the first that is a folder wins.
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
  explicit StoreInUse(const std::string& dataDir,
                      Engine::SqliteStore::OpenMode mode = Engine::SqliteStore::OpenMode::ReadWrite)
      : store_(DefaultStoreFile(dataDir), mode) {
    Engine::Prefs::SetStore(&store_);
  }
  // The facade holds a plain pointer to store_. A destructor's body runs before the members are
  // destroyed, so the pointer is cleared while the store still exists.
  ~StoreInUse() { Engine::Prefs::SetStore(nullptr); }
  Engine::SqliteStore& Store() { return store_; }

 private:
  Engine::SqliteStore store_;
};

int Play(const CommandLine& cl, ScriptedRun& scripted) {
  Engine::EngineConfig config;
  config.assetsDir = FindAssets(cl);
  config.dataDir = cl.dataDir;
  config.headless = cl.headless;
  config.screenWidth = cl.screenWidth;
  config.screenHeight = cl.screenHeight;

  std::unique_ptr<Engine::Platform> platform;
  if (!cl.headless) {
    if (Engine::SdlDisplayAvailable()) {
      auto sdl = std::make_unique<Engine::SdlPlatform>();
      // A platform that did not initialise is dropped here, which leaves `platform` null and leads
      // into the headless fallback below.
      if (sdl->Ok()) platform = std::move(sdl);
    }
    if (!platform) {
      std::cerr << "No display available: running headless instead.\n";
      // From here on config.headless is the answer to go by, not cl.headless: the two differ when
      // a window was wanted but no display could be used.
      config.headless = true;
    }
  }
  if (!platform) platform = std::make_unique<Engine::NullPlatform>(cl.dataDir);

  Engine::Runtime runtime(config, std::move(platform));
  StoreInUse store(DataFolder(cl));
  const std::string analytics =
      cl.analytics.empty() ? DataFolder(cl) + "/analytics.jsonl" : cl.analytics;
  // The default analytics file may fail to open without stopping the game; only a file named on
  // the command line makes that an error.
  if (!Engine::Analytics::SetOutputFile(analytics) && !cl.analytics.empty()) return 2;  // asked for
  auto& audio = Engine::AudioOutput::Of(runtime);
  // The SDL device is tried only outside headless mode. If it does not start, the null device
  // takes its place, so a machine without sound still plays.
  if (config.headless || !audio.Start(runtime, std::make_unique<Engine::SdlAudioDevice>())) {
    audio.Start(runtime, std::make_unique<Engine::NullAudioDevice>());
  }
  // A window when there is a display; headless, an offscreen picture only when one is asked for.
  if (!config.headless) {
    Engine::WindowConfig window;
    window.width = cl.screenWidth;
    window.height = cl.screenHeight;
    // The downcast holds because config.headless is false only when the SdlPlatform above was
    // created and kept.
    Engine::Graphics::SetDevice(Engine::CreateSdlWindowDevice(
        window, static_cast<Engine::SdlPlatform*>(&runtime.GetPlatform())));
  }
  // This also covers a window device that could not be made: with a screenshot or scripted
  // pictures wanted, an offscreen device fills in.
  if (!Engine::Graphics::Device() && (!cl.screenshot.empty() || scripted.NeedsPictures())) {
    Engine::Graphics::SetDevice(Engine::CreateSdlOffscreenDevice(config.screenWidth, config.screenHeight));
  }
  const ScriptedRun::Session session(scripted);
  double seconds = cl.seconds;
  if (!PlaysSong(cl)) {
    const std::string scene = cl.scene.empty() ? "SplashScreen" : cl.scene;
    Engine::SceneManager::LoadScene(scene);
    runtime.Frame();  // the scene loads at the end of the first frame
    // A failed load shows only in the active scene's name, so it is compared once the first frame
    // has had the chance to switch scenes.
    if (Engine::SceneManager::ActiveSceneName() != scene) {
      std::cerr << "guitar-game: the scene " << scene << " could not be loaded\n";
      return 1;
    }
    // A headless run always ends.
    if (config.headless && seconds <= 0) seconds = scripted.HeadlessSeconds(10);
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
  // A report needs the watcher even when nobody asked for automatic play, because the result is
  // read from it.
  const bool watched = !cl.autoplay.empty() || cl.report;
  if (!config.headless) {
    // In a window the song plays in real time; the watcher ends the program once it is over, or
    // --seconds cuts it short with the result so far.
    const int previousBest = level->BestScore;
    Autoplay* autoplay = StartSong(*manager, *level, cl.autoplay, watched);
    if (autoplay) autoplay->announceClock = cl.report;
    runtime.Run(seconds);
    if (!cl.report) return 0;
    // A song still running counts as a failure only without a time limit: with --seconds 20 the
    // unfinished result is reported, with no limit it is an error.
    if (!autoplay || !manager->currentGameModel || (!autoplay->Done() && seconds <= 0)) {
      std::cerr << "guitar-game: the song did not end\n";
      return 1;
    }
    GameReport report = ReportOf(*autoplay, *manager, previousBest);
    SetFrameTimes(report, autoplay->FrameTimes());
    std::cout << GameReportJson(report) << std::endl;
    return 0;
  }
  // A watched song gets a limit long enough to finish; an unwatched one gets the scripted run's
  // length, with 10 as the value handed in.
  if (seconds <= 0) seconds = watched ? MAX_SONG_SECONDS : scripted.HeadlessSeconds(10);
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
  if (cl.help) {
    std::cout << Usage();
    return 0;
  }
  // Commands that only show what is stored change nothing, a damaged store included.
  constexpr auto READ_ONLY = Engine::SqliteStore::OpenMode::ReadOnly;
  if (!cl.command.empty() && cl.command.front() == "prefs") {
    // Only `get` and `keys` open the store read-only; a bare `prefs` or another word opens it for
    // writing.
    const bool shows = cl.command.size() > 1 && (cl.command[1] == "get" || cl.command[1] == "keys");
    StoreInUse store(DataFolder(cl), shows ? READ_ONLY : Engine::SqliteStore::OpenMode::ReadWrite);
    // The subcommand receives its arguments without the leading word: `prefs get volume` arrives
    // as `get volume`.
    return RunPrefsCommand({cl.command.begin() + 1, cl.command.end()}, store.Store(), std::cin,
                           std::cout, std::cerr);
  }
  if (!cl.command.empty() && cl.command.front() == "progress") {
    StoreInUse store(DataFolder(cl), READ_ONLY);
    // No Runtime is built on this path, so the resource root has to be set by hand before the
    // command reads any assets.
    Engine::Resources::SetRoot(FindAssets(cl));
    return RunProgressCommand({cl.command.begin() + 1, cl.command.end()}, std::cout, std::cerr);
  }
  if (!cl.command.empty()) {
    std::cerr << "guitar-game: unknown command: " << cl.command.front() << "\n" << Usage();
    return 2;
  }
  if (!cl.services.empty()) {
    std::string error;
    std::optional<SaveData::ServiceSettings> services =
        SaveData::ServiceSettings::FromFile(cl.services, error);
    if (!services) {
      std::cerr << "guitar-game: --services " << cl.services << ": " << error << "\n";
      return 2;
    }
    // Put in place before Play builds the runtime, so the whole run sees these settings.
    SaveData::ServiceSettings::Use(*services);
  }
  ScriptedRun scripted(cl);
  // Scripts are read before Play opens a window or touches the store, so a bad one ends the
  // program early.
  if (!scripted.Load(std::cerr)) return 2;
  return scripted.ExitCode(Play(cl, scripted));
}
