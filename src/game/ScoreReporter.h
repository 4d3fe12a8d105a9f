// Where the progress update sends its score reports: the platform's game service, which the
// social area connects.
#pragma once

#include <string_view>

namespace Zorvan::GuitarGame::SaveData {
struct Level;
}

namespace Zorvan::GuitarGame::Game {

class ScoreReporter {
 public:
  // Reports are sent only while a player is signed in.
  virtual bool IsLoggedIn() const = 0;
  virtual void ReportBestScoreForLevel(SaveData::Level& level) = 0;
  virtual void ReportTotalScore(int score) = 0;
  virtual void ReportScore(int score, std::string_view leaderboardId) = 0;

 protected:
  virtual ~ScoreReporter() = default;
};

}  // namespace Zorvan::GuitarGame::Game
