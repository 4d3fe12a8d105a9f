// Builds and writes the result of a finished song.
#include "app/Report.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "game/GameModel.h"
#include "savedata/Level.h"

namespace Zorvan::GuitarGame {

// Collects a song's figures from its game model and renders them as one line of JSON.
// MakeGameReport fills what the model knows and leaves the run's own fields, such as taps and
// frame times, at their defaults for the caller. GameReportJson builds the text in steps,
// reopening the object for each optional or variable part.
GameReport MakeGameReport(const Game::GameModel& model, int previousBest) {
  GameReport r;
  r.levelId = model.LevelModel().id;
  r.difficulty = Game::DifficultyName(model.DifficultyLevel());
  r.won = model.GameState() == Game::GameModel::GameStates::GameWin;
  r.score = model.Score();
  r.hitRate = model.HitRate();
  r.perfectHits = model.HitQualityPerfectCount();
  r.greatHits = model.HitQualityGreatCount();
  r.goodHits = model.HitQualityGoodCount();
  r.okHits = model.HitQualityOkCount();
  r.hits = model.HitGoodCount();
  r.misses = model.MissHitCount();
  r.longestStreak = model.StreakInRowMaxCount();
  r.badges = model.GetCurrentStarsNo();
  r.perfect = model.IsPerfect();
  // A win that only equals the previous best is no record.
  r.newRecord = r.won && r.score > previousBest;
  return r;
}

std::string GameReportJson(const GameReport& r) {
  char buffer[640];
  std::snprintf(buffer, sizeof buffer,
                "{\"level\":%d,\"difficulty\":\"%s\",\"ended\":%s,\"won\":%s,\"score\":%d,"
                "\"hitRate\":%.6f,"
                "\"perfect\":%d,\"great\":%d,\"good\":%d,\"ok\":%d,\"hits\":%d,\"misses\":%d,"
                "\"longestStreak\":%d,\"badges\":%d,\"isPerfect\":%s,\"newRecord\":%s,"
                "\"powerUpSwipes\":%d,\"popupTaps\":%d}",
                r.levelId, r.difficulty.c_str(), r.ended ? "true" : "false",
                r.won ? "true" : "false", r.score,
                static_cast<double>(r.hitRate), r.perfectHits, r.greatHits, r.goodHits, r.okHits,
                r.hits, r.misses, r.longestStreak, r.badges, r.perfect ? "true" : "false",
                r.newRecord ? "true" : "false", r.powerUpSwipes, r.popupTaps);
  std::string json = buffer;
  // Drops the closing brace so that the tap list can be added inside the same object.
  json.pop_back();
  json += ",\"promptTaps\":[";
  for (size_t i = 0; i < r.promptTaps.size(); ++i) {
    nlohmann::ordered_json tap;
    tap["prompt"] = r.promptTaps[i].prompt;
    tap["button"] = r.promptTaps[i].button;
    // The JSON library escapes the paths, and the replace handler substitutes invalid UTF-8 where
    // the default would throw. The indent of -1 keeps each tap on the same line.
    json += (i ? "," : "") +
            tap.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  }
  json += "]}";
  if (r.frameP50Ms >= 0) {
    std::snprintf(buffer, sizeof buffer, ",\"frameP50Ms\":%.3f,\"frameP99Ms\":%.3f}", r.frameP50Ms,
                  r.frameP99Ms);
    json.pop_back();
    json += buffer;
  }
  return json;
}

void SetFrameTimes(GameReport& report, std::vector<double> seconds) {
  // Without this return, size() - 1 would wrap around for an empty list.
  if (seconds.empty()) return;
  std::sort(seconds.begin(), seconds.end());
  // The index is rounded down: with 10 frames the median is index 4 (from 4.5) and the 99th
  // percentile index 8 (from 8.91), not the slowest frame.
  auto at = [&](double q) { return 1000.0 * seconds[static_cast<size_t>(q * static_cast<double>(seconds.size() - 1))]; };
  report.frameP50Ms = at(0.5);
  report.frameP99Ms = at(0.99);
}

}  // namespace Zorvan::GuitarGame
