// The result of a finished song as one line of JSON, for scripts and tests.
#pragma once

#include <string>

namespace Zorvan::GuitarGame::Game {
class GameModel;
}

namespace Zorvan::GuitarGame {

struct GameReport {
  int levelId = 0;
  std::string difficulty;
  bool won = false;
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
};

// `previousBest` is the level's best score before this game.
GameReport MakeGameReport(const Game::GameModel& model, int previousBest);
std::string GameReportJson(const GameReport& report);

}  // namespace Zorvan::GuitarGame
