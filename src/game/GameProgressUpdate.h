// Folds a finished game into the progress record: best run, badges, song flags, totals, score
// reports and the unlocking of the next level.
#pragma once

#include "savedata/DifficultyLevels.h"

namespace Zorvan::GuitarGame::SaveData {
class SaveGame;
struct Level;
}  // namespace Zorvan::GuitarGame::SaveData

namespace Zorvan::GuitarGame::Game {

class GameModel;
class ScoreReporter;

class GameProgressUpdate {
 public:
  // Badges a hit rate earns: 0 under 0.7, 1 under 0.8, 2 under 0.9, else 3.
  static int BadgesFor(float hitRate);
  // Applies the game to the record and raises the progress totals; the caller stores it.
  // `social` may be none (no reports are made then).
  static void Apply(SaveData::SaveGame& progress, GameModel& gameModel, ScoreReporter* social);
  static void UnlockNextLevel(SaveData::SaveGame& progress, DifficultyLevels difficultyLevel,
                              const SaveData::Level& currentLevel);
  static void UnlockLevelsForLowerDifficultyAtIndex(SaveData::SaveGame& progress,
                                                    DifficultyLevels difficultyLevel,
                                                    int stageIndex, int lvlIndex);
};

}  // namespace Zorvan::GuitarGame::Game
