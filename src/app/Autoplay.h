// Plays the running song by itself through the platform event queue: fingers pressed at each
// lane's button as the game camera shows it, on time (perfect) or like a person (human), and
// every prompt that shows during or after the song (the result popups among them) tapped closed
// by its default button.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "app/PromptTapper.h"

namespace Zorvan::GuitarGame::Game {
class GameController;
class GameModel;
}  // namespace Zorvan::GuitarGame::Game

namespace Zorvan::GuitarGame {

class Autoplay : public Engine::Component {
 public:
  // Standard deviation of a human player's timing, seconds.
  static constexpr double HUMAN_TIMING_SD = 0.035;
  // Chances per note of a human player missing it outright, or playing it clearly late.
  static constexpr double HUMAN_MISS_CHANCE = 0.02;
  static constexpr double HUMAN_LATE_CHANCE = 0.02;
  // Most frames to wait after the song ends for the result view, which stores the progress,
  // and for the prompts over it to close: longer than both result popups take to close
  // themselves.
  static constexpr int FRAMES_AFTER_END = 900;

  // False: only watches for the song's end (a report of a song played by hand).
  bool play = true;
  bool human = false;
  std::uint32_t seed = 0;
  // Ends the runtime once the song is over and the result is stored.
  bool quitWhenDone = true;
  // Writes a line to stderr when the song clock starts, with where each lane's button is in the
  // window, and the clock again every second, so that outside input (a real pointer) can be
  // timed to the notes.
  bool announceClock = false;

  // The song reached its end (won or lost), the result shows and no prompt is left over it
  // (or the frames after the end have passed).
  bool Done() const { return done; }
  // Swipes made to use a ready power-up.
  int PowerUpSwipes() const { return powerUpsUsed; }
  // Prompts that closed after a tap, sooner than they close by themselves.
  int PopupTaps() const { return prompts ? prompts->ClosedByTap() : 0; }
  // Every prompt tapped, in order.
  std::vector<PromptTapper::Tap> PromptTaps() const {
    return prompts ? prompts->Taps() : std::vector<PromptTapper::Tap>{};
  }
  // Real seconds of each frame while the song ran.
  const std::vector<double>& FrameTimes() const { return frameTimes; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  struct Action {
    double at;
    int lane;
    bool down;
    // Pairs a release with its press: a release whose lane was pressed again since does nothing.
    int press;
  };
  void Plan(const Game::GameModel& model);
  void Act(const Action& a);
  void SwipeForPowerUp();
  void AnnounceClock();
  // The centre of a lane's "Button" box, projected through the game camera; none without one.
  bool ButtonPoint(int lane, Engine::Vector2& out) const;

  Engine::Handle<Game::GameController> controller;
  std::vector<Action> actions;
  std::vector<double> frameTimes;
  std::size_t next = 0;
  // The press holding each lane down, -1 when it is up.
  std::array<int, 8> lanePress{};
  std::mt19937 rng;
  std::unique_ptr<PromptTapper> prompts;
  bool planned = false;
  double announcedAt = -1;
  bool done = false;
  int framesAfterEnd = 0;
  int powerUpsUsed = 0;
  int swipeFrame = -1;
  std::size_t queuedAfterSwipe = 0;
  Engine::Vector2 swipeFrom;
};

}  // namespace Zorvan::GuitarGame
