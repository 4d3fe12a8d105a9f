// The result of a finished song as one line of JSON, for scripts and tests.
#pragma once

#include <string>
#include <vector>

#include "app/PromptTapper.h"

namespace Zorvan::GuitarGame::Game {
class GameModel;
}

namespace Zorvan::GuitarGame {

struct GameReport {
  int levelId = 0;
  std::string difficulty;
  bool won = false;
  // False when the run was cut off (--seconds) before the song's end: the result so far.
  bool ended = true;
  int score = 0;
  float hitRate = 0;
  int perfectHits = 0;
  int greatHits = 0;
  int goodHits = 0;
  int okHits = 0;
  int hits = 0;
  int misses = 0;
  int longestStreak = 0;
  int badges = 0;
  bool perfect = false;
  bool newRecord = false;
  int powerUpSwipes = 0;
  // Prompts the autoplayer closed with a tap.
  int popupTaps = 0;
  // What the autoplayer tapped to close prompts, in order.
  std::vector<PromptTapper::Tap> promptTaps;
  // Frame times of a song played in a window, milliseconds; negative when not measured.
  double frameP50Ms = -1;
  double frameP99Ms = -1;
};

// `previousBest` is the level's best score before this game.
GameReport MakeGameReport(const Game::GameModel& model, int previousBest);
std::string GameReportJson(const GameReport& report);
// Fills the frame-time figures from the frames' real durations in seconds.
void SetFrameTimes(GameReport& report, std::vector<double> seconds);

}  // namespace Zorvan::GuitarGame
