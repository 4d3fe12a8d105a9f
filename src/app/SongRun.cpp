// Starting a song, watching it headless and taking its result.
#include "app/SongRun.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "app/Autoplay.h"
#include "app/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "savedata/Level.h"

namespace Zorvan::GuitarGame {

// Starts a song, steps the runtime frame by frame until it ends or time runs out, and gathers the
// result. PlaySongHeadless drives the whole path: StartSong builds the model and loads the scene,
// the autoplayer signals the end, and ReportOf joins the model's figures with the autoplayer's.
void ConfigureAutoplay(const std::string& mode, Autoplay& autoplay) {
  autoplay.play = !mode.empty();
  autoplay.human = mode.rfind("human", 0) == 0;
  // Six characters cover "human:", so "human:7" gives seed 7, while "human" and "human:" fall back
  // to 1.
  if (autoplay.human && mode.size() > 6) {
    autoplay.seed = static_cast<std::uint32_t>(std::strtoul(mode.c_str() + 6, nullptr, 10));
  } else {
    autoplay.seed = 1;
  }
}

Autoplay* StartSong(GameManager& manager, SaveData::Level& level, const std::string& mode,
                    bool watched) {
  manager.InitGameModel(level);
  Autoplay* autoplay = nullptr;
  if (watched) {
    Engine::GameObject* player = Engine::GameObject::Create("Autoplay");
    // Must come before the scene load below, which would otherwise take the autoplayer away with
    // the old scene.
    Engine::GameObject::DontDestroyOnLoad(player);
    autoplay = player->AddComponent<Autoplay>();
    ConfigureAutoplay(mode, *autoplay);
  }
  Engine::SceneManager::LoadScene("GameScene");
  return autoplay;
}

// Dereferences the current game model, so the caller must make sure there is one.
GameReport ReportOf(const Autoplay& autoplay, GameManager& manager, int previousBest) {
  GameReport report = MakeGameReport(*manager.currentGameModel, previousBest);
  report.ended = autoplay.Done();
  report.powerUpSwipes = autoplay.PowerUpSwipes();
  report.popupTaps = autoplay.PopupTaps();
  report.promptTaps = autoplay.PromptTaps();
  return report;
}

std::optional<GameReport> PlaySongHeadless(Engine::Runtime& runtime, GameManager& manager,
                                           SaveData::Level& level, const CommandLine& cl,
                                           double seconds) {
  // Read before the song starts, because the new-record test needs the best score from before this
  // game.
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
    // The wait stays within the song's own limit: ending at 3598 s with `until` at 3600 s leaves 2
    // s, not 4.
    const double settled = std::min(until, Engine::Time::UnscaledTime() + RESULT_REVEAL_SECONDS);
    while (!runtime.QuitRequested() && Engine::Time::UnscaledTime() < settled) runtime.Frame();
  }
  std::optional<GameReport> report;
  if (manager.currentGameModel) report = ReportOf(*autoplay, manager, previousBest);
  Engine::GameObject::Destroy(autoplay->gameObject());
  // Runs a frame after the destroy request, so the old autoplayer can go before a following song
  // creates its own.
  runtime.Frame();
  return report;
}

}  // namespace Zorvan::GuitarGame
