// Bringing the record's and the packaged data's numbers into the ranges the game relies on.
#include "savedata/ValueRanges.h"

#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include "engine/FloatFormat.h"

namespace Zorvan::GuitarGame::SaveData {
namespace {

class Checker {
 public:
  // `entry` names what the values belong to ("level 12").
  Checker(std::string_view source, std::string entry, Engine::LimitedLog& log)
      : source_(source), entry_(std::move(entry)), log_(log) {}

  // A whole number in [low, high]: one outside is brought to the nearer end.
  void Whole(int& value, const char* field, int low, int high) {
    if (value >= low && value <= high) return;
    Replace(value, field, value < low ? low : high);
  }
  // A whole number in [low, high], else `fallback`.
  void Whole(int& value, const char* field, int low, int high, int fallback) {
    if (value >= low && value <= high) return;
    Replace(value, field, fallback);
  }
  // A value in [low, high]; a value that is not a number becomes `fallback`.
  void Fraction(float& value, const char* field, float low, float high, float fallback) {
    if (value >= low && value <= high) return;
    const float used = std::isnan(value) ? fallback : value < low ? low : high;
    Report(field, Engine::FormatFloat(value), Engine::FormatFloat(used));
    value = used;
  }
  // A finite value above zero (or from zero on, with `zeroAllowed`), else `fallback`.
  void Positive(float& value, const char* field, float fallback, bool zeroAllowed = false) {
    if ((value > 0 || (zeroAllowed && value == 0)) && std::isfinite(value)) return;
    Report(field, Engine::FormatFloat(value), Engine::FormatFloat(fallback));
    value = fallback;
  }

 private:
  void Replace(int& value, const char* field, int used) {
    Report(field, std::to_string(value), std::to_string(used));
    value = used;
  }
  void Report(const char* field, const std::string& value, const std::string& used) {
    log_.Add([&] {
      return std::string(source_) + ": " + entry_ + ": " + field + " " + value +
             " is out of range; " + used + " is used";
    });
  }

  std::string_view source_;
  std::string entry_;
  Engine::LimitedLog& log_;
};

}  // namespace

void ValueRanges::CheckResults(Level& level, std::string_view source, Engine::LimitedLog& log) {
  Checker check(source, "level " + std::to_string(level.id), log);
  check.Whole(level.BestCombo, "BestCombo", 0, INT_MAX);
  check.Whole(level.BestHitGood, "BestHitGood", 0, INT_MAX);
  check.Whole(level.BestHitGreat, "BestHitGreat", 0, INT_MAX);
  check.Whole(level.BestHitMiss, "BestHitMiss", 0, INT_MAX);
  check.Whole(level.BestHitOk, "BestHitOk", 0, INT_MAX);
  check.Whole(level.BestHitPerfect, "BestHitPerfect", 0, INT_MAX);
  check.Fraction(level.BestHitRate, "BestHitRate", 0, 1, 0);
  check.Whole(level.BestScore, "BestScore", 0, INT_MAX);
  check.Whole(level.Stars, "Stars", 0, 3);
}

void ValueRanges::CheckTuning(Difficulty& difficulty, std::string_view source,
                              Engine::LimitedLog& log) {
  std::string name = "difficulty";
  for (const auto& [value, text] : XmlEnumNames(difficulty.difficultyLevel))
    if (value == difficulty.difficultyLevel) name += " " + std::string(text);
  Checker check(source, std::move(name), log);
  check.Positive(difficulty.fallingTimeDots, "fallingTimeDots", DEFAULT_FALLING_TIME_DOTS);
  check.Whole(difficulty.bonusStreak, "bonusStreak", 1, MAX_BONUS_STREAK, DEFAULT_BONUS_STREAK);
}

void ValueRanges::CheckTuning(Song& song, std::string_view source, Engine::LimitedLog& log) {
  Checker check(source, "song " + std::to_string(song.id), log);
  // 0 makes every note a long one, which a chart may want; below it means nothing.
  check.Positive(song.NoteLongThreshold, "NoteLongThreshold", DEFAULT_NOTE_LONG_THRESHOLD,
                 /*zeroAllowed=*/true);
  check.Fraction(song.GuitarVolume, "GuitarVolume", 0, 1, 1);
}

}  // namespace Zorvan::GuitarGame::SaveData
