// The ranges of the numbers in the progress record and the packaged layout and catalogue: a
// damaged, edited or badly built file may hold any, and the game relies on these.
#pragma once

#include <string_view>

#include "savedata/Difficulty.h"
#include "savedata/Level.h"
#include "savedata/Song.h"
#include "engine/LimitedLog.h"

namespace Zorvan::GuitarGame::SaveData {

class ValueRanges {
 public:
  // Stand-ins for tuning values that are out of range: the game model's own defaults, and the
  // chart tools' long-note threshold.
  static constexpr float DEFAULT_FALLING_TIME_DOTS = 1.3f;
  static constexpr int DEFAULT_BONUS_STREAK = 5;
  static constexpr float DEFAULT_NOTE_LONG_THRESHOLD = 0.8f;
  // Far beyond any chart's length, and far from overflowing the note indices it is added to.
  static constexpr int MAX_BONUS_STREAK = 1000000;

  // Each value brought into range is logged to `log` with `source` (a key or a resource) and
  // the entry's id.
  static void CheckResults(Level& level, std::string_view source, Engine::LimitedLog& log);
  static void CheckTuning(Difficulty& difficulty, std::string_view source, Engine::LimitedLog& log);
  static void CheckTuning(Song& song, std::string_view source, Engine::LimitedLog& log);
};

}  // namespace Zorvan::GuitarGame::SaveData
