// Any stored progress text either reads as a record or is refused; what reads writes back stably,
// and the record's walks, unlocking and totals never fail on it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/XmlRecord.h"
#include "savedata/SaveGame.h"

using namespace Zorvan::GuitarGame::SaveData;
using Zorvan::GuitarGame::Game::DifficultyLevels;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (Engine::Log::SetEcho(false), true);
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto record = Engine::XmlRead<SaveGame>(text, &error);
  if (!record) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  std::string written = Engine::XmlWrite(*record);
  auto again = Engine::XmlRead<SaveGame>(written, &error);
  if (!again || Engine::XmlWrite(*again) != written) std::abort();

  for (DifficultyLevels d :
       {DifficultyLevels::Easy, DifficultyLevels::Normal, DifficultyLevels::Hard}) {
    record->GetCurrentLevelForDifficulty(d);
    record->GetLevelWithSong(1, d);
    record->GetStageWithSong(1, d);
  }
  record->GetTotalScore();
  record->GetTotalBadgesNo();
  if (record->gameData) {
    // Copies of the levels: unlocking walks the record while it changes it.
    std::vector<Level> levels;
    for (const Difficulty& d : record->gameData->difficultyCollection)
      for (const Stage& s : d.Stages)
        for (const Level& l : s.Levels) levels.push_back(l);
    for (Level& level : levels) {
      record->GetNextLevel(level);
      record->GetStage(level);
      record->UnlockLevel(level);
    }
    for (const Difficulty& d : record->gameData->difficultyCollection)
      for (const Stage& s : d.Stages) record->GetIsStageAvailableSoon(s);
  }
  return 0;
}
