// The progress update after a song, on the live record.
#include "game/GameProgressUpdate.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "game/GameModel.h"
#include "game/ProgressTotals.h"
#include "game/ScoreReporter.h"
#include "savedata/LevelWalk.h"
#include "savedata/SaveGame.h"

namespace Zorvan::GuitarGame::Game {

using namespace SaveData;

// Writes a finished run into the live level and song first and only then counts over the record,
// so the song flags and best score of this run are part of the totals it raises. Unlocking comes
// last: enough badges open the level that follows in the same difficulty, and the levels at the
// same position in the difficulties listed before it. Listeners hear the totals during the call,
// before that unlocking has happened.
int GameProgressUpdate::BadgesFor(float hitRate) {
  if (hitRate < 0.7f) return 0;
  if (hitRate < 0.8f) return 1;
  if (hitRate < 0.9f) return 2;
  return 3;
}

void GameProgressUpdate::Apply(SaveGame& progress, GameModel& gameModel, ScoreReporter* social) {
  Level& level = gameModel.LevelModel();
  Song* song = gameModel.SongModel();
  const int score = gameModel.Score();
  // These are the badges of this run, not the level's stored Stars; the unlocking at the end
  // depends on them.
  const int badges = BadgesFor(gameModel.HitRate());
  // No reporter counts as logged out, so the calls guarded by this flag need no null check of
  // their own.
  const bool loggedIn = social && social->IsLoggedIn();

  // The best-run fields change together and describe one run. A tie keeps the older run, and a
  // better hit rate with a lower score is not recorded here.
  if (score > level.BestScore) {
    level.BestScore = score;
    level.BestCombo = gameModel.StreakInRowMaxCount();
    level.BestHitRate = gameModel.HitRate();
    level.BestHitPerfect = gameModel.HitQualityPerfectCount();
    level.BestHitGreat = gameModel.HitQualityGreatCount();
    level.BestHitGood = gameModel.HitQualityGoodCount();
    level.BestHitOk = gameModel.HitQualityOkCount();
    level.BestHitMiss = gameModel.MissHitCount();
    level.IsPerfect = gameModel.IsPerfect();
    // Both marks are cleared whether or not a report follows, so a best score made while logged
    // out stays marked as not synced.
    level.IsScoreSynced = false;
    progress.isTotalScoreSynced = false;
    const int total = progress.GetTotalScore();
    if (loggedIn) {
      social->ReportBestScoreForLevel(level);
      social->ReportTotalScore(total);
    }
    // Whole thousands by integer division: a total of 12999 is raised as 12.
    ProgressTotals::OnTotalScoreThousandsChange.Invoke(total / 1000);
  } else if (loggedIn) {
    social->ReportScore(score, song && song->GoogleGamesId ? *song->GoogleGamesId : std::string());
  }

  // A weaker replay cannot take badges away: 3 stored and 1 earned stay 3.
  level.Stars = std::max(level.Stars, badges);
  ProgressTotals::OnTotalBadgesChange.Invoke(progress.GetTotalBadgesNo());

  if (song) {
    // The song flags are only ever set here, so a later, poorer run leaves them standing.
    if (gameModel.IsPerfect()) song->isPerfect = true;
    if (badges == 3) song->is3Badges = true;
  }

  int songsPerfect = 0;
  int songsWith3Badges = 0;
  std::size_t songsCount = 0;
  if (progress.songsData) {
    songsCount = progress.songsData->Songs.size();
    for (const Song& s : progress.songsData->Songs) {
      if (s.isPerfect) ++songsPerfect;
      if (s.is3Badges) ++songsWith3Badges;
    }
  }
  Engine::Log::Warning("GameProgress.songsData.Songs.Length: " + std::to_string(songsCount));
  Engine::Log::Warning("songsPerfect: " + std::to_string(songsPerfect));
  Engine::Log::Warning("songsWith3Badges: " + std::to_string(songsWith3Badges));

  int completeEasy = 0;
  int completeHard = 0;
  if (const Difficulty* easy = progress.GetDifficulty(DifficultyLevels::Easy)) {
    ForEachLevel(*easy, [&](const Stage&, const Level& l) {
      // Easy counts unlocked levels, played or not, while Hard below also asks for a best score
      // other than 0.
      if (l.IsUnlock) ++completeEasy;
    });
  }
  if (const Difficulty* hard = progress.GetDifficulty(DifficultyLevels::Hard)) {
    ForEachLevel(*hard, [&](const Stage&, const Level& l) {
      if (l.IsUnlock && l.BestScore != 0) ++completeHard;
    });
  }
  // Raised before the unlocking below, so a level opened by this run enters the Easy count at the
  // next update.
  ProgressTotals::OnCompleteSongChange.Invoke(completeEasy);
  ProgressTotals::OnCompleteSong3BadgesChange.Invoke(songsWith3Badges);
  ProgressTotals::OnCompleteSongHardChange.Invoke(completeHard);
  ProgressTotals::OnCompleteSongPerfectChange.Invoke(songsPerfect);

  // The first songs teach the game, so one badge is enough to go on; later songs ask for three.
  const int songId = song ? song->id : level.SongId;
  // Song 3 with one badge opens the next level; song 4 with two does not.
  if ((badges >= 1 && songId < 4) || (badges == 3 && songId >= 4))
    UnlockNextLevel(progress, gameModel.DifficultyLevel(), level);
}

// Walks the stages in order until the current level's id turns up, then unlocks the first level
// met after it, even if that lies in a later stage. An unknown id, or the last level of the
// difficulty, unlocks nothing.
void GameProgressUpdate::UnlockNextLevel(SaveGame& progress, DifficultyLevels difficultyLevel,
                                         const Level& currentLevel) {
  Difficulty* difficulty = progress.GetDifficulty(difficultyLevel);
  if (!difficulty) return;
  // The id is copied first: unlocking never moves levels, but the reference may be one of them.
  const int currentId = currentLevel.id;
  bool found = false;
  int currentStageId = 0;
  for (std::size_t i = 0; i < difficulty->Stages.size(); ++i) {
    Stage& stage = difficulty->Stages[i];
    for (std::size_t j = 0; j < stage.Levels.size(); ++j) {
      Level& level = stage.Levels[j];
      if (!found) {
        if (level.id == currentId) {
          found = true;
          currentStageId = stage.id;
        }
        continue;
      }
      progress.UnlockLevel(level);
      UnlockLevelsForLowerDifficultyAtIndex(progress, difficultyLevel, static_cast<int>(i),
                                            static_cast<int>(j));
      // After the last level of stage 0, stage 1 is opened too and becomes the current stage,
      // stored as its index and not its id.
      if (stage.id != currentStageId) {
        stage.IsUnlock = true;
        progress.currentStageIndex = static_cast<int>(i);
      }
      return;
    }
  }
}

void GameProgressUpdate::UnlockLevelsForLowerDifficultyAtIndex(
    SaveGame& progress, DifficultyLevels difficultyLevel, int stageIndex, int lvlIndex) {
  if (!progress.gameData || stageIndex < 0 || lvlIndex < 0) return;
  for (Difficulty& difficulty : progress.gameData->difficultyCollection) {
    // Stopping here makes the order of the collection matter: only difficulties listed before the
    // given one are reached. Shorter ones without this stage or level are skipped by the checks
    // below.
    if (difficulty.difficultyLevel == difficultyLevel) break;
    if (static_cast<std::size_t>(stageIndex) >= difficulty.Stages.size()) continue;
    Stage& stage = difficulty.Stages[static_cast<std::size_t>(stageIndex)];
    if (static_cast<std::size_t>(lvlIndex) >= stage.Levels.size()) continue;
    progress.UnlockLevel(stage.Levels[static_cast<std::size_t>(lvlIndex)]);
  }
}

}  // namespace Zorvan::GuitarGame::Game
