// The level the command line plays, chosen on the progress record.
#include "app/LevelChoice.h"

#include "savedata/DifficultyLevels.h"
#include "savedata/LevelWalk.h"
#include "savedata/SaveGame.h"

namespace Zorvan::GuitarGame {

// Turns parsed command-line options into the level to play. PlaysSong tells whether the options
// call for a song at all; ChooseLevel then searches the progress record and sets the record's
// current difficulty on the way. The pointer it returns points into that record, so the record
// must outlive its use.
bool PlaysSong(const CommandLine& cl) {
  return cl.level || !cl.difficulty.empty() || !cl.autoplay.empty() || cl.report || cl.allLevels ||
         cl.scene == "GameScene";
}

SaveData::Level* ChooseLevel(const CommandLine& cl, SaveData::SaveGame& record, std::string& error) {
  if (!record.gameData) {
    error = "the progress record has no levels";
    return nullptr;
  }
  SaveData::Level* level = nullptr;
  if (cl.level) {
    // The walk hands over each level with its difficulty, so a level found by id also settles
    // which difficulty becomes current.
    SaveData::ForEachLevel(*record.gameData, [&](SaveData::Difficulty& difficulty,
                                                 SaveData::Stage&, SaveData::Level& candidate) {
      if (candidate.id != *cl.level) return false;
      level = &candidate;
      record.currentdifficultyLevel = difficulty.difficultyLevel;
      return true;
    });
    if (!level) error = "no level " + std::to_string(*cl.level);
  } else {
    if (!cl.difficulty.empty()) {
      if (const std::optional<Game::DifficultyLevels> d = Game::DifficultyFromName(cl.difficulty))
        record.currentdifficultyLevel = *d;
    }
    level = record.GetCurrentLevelForDifficulty(record.currentdifficultyLevel);
    if (!level) error = "no current level on this difficulty";
  }
  if (level) {
    // Both branches meet here, so a level named by id must pass the same song check as a current
    // one.
    const SaveData::Song* song = record.GetSong(level->SongId);
    if (!song || song->IsAvailableSoon) {
      error = "level " + std::to_string(level->id) + " has no playable song";
      level = nullptr;
    }
  }
  return level;
}

}  // namespace Zorvan::GuitarGame
