// The progress record's merge with the packaged data, its unlocking rules and its lookups.
#include "savedata/SaveGame.h"

#include <climits>
#include <cstdint>

#include "engine/Log.h"
#include "engine/XmlRecord.h"
#include "savedata/LevelWalk.h"

namespace Zorvan::GuitarGame::SaveData {

Engine::Event<> SaveGame::OnMenuMusicSettingsChange;

void SaveGame::Schema(Engine::XmlSchema<SaveGame>& s) {
  s.Root("SaveGame");
  s.Element("isSlowTimeUnlocked", &SaveGame::isSlowTimeUnlocked);
  s.Element("isClearWayUnlocked", &SaveGame::isClearWayUnlocked);
  s.Element("isDoubleScoreUnlocked", &SaveGame::isDoubleScoreUnlocked);
  s.Element("isSlowTimeOn", &SaveGame::isSlowTimeOn);
  s.Element("isClearWayOn", &SaveGame::isClearWayOn);
  s.Element("isDoubleScoreOn", &SaveGame::isDoubleScoreOn);
  s.Element("isTotalScoreSynced", &SaveGame::isTotalScoreSynced);
  s.Element("isAPNAlertShowed", &SaveGame::isAPNAlertShowed);
  s.Element("isAPNAccepted", &SaveGame::isAPNAccepted);
  s.Element("isGameplayTutorialWatched", &SaveGame::isGameplayTutorialWatched);
  s.Element("isSlowTimeTutorialWatched", &SaveGame::isSlowTimeTutorialWatched);
  s.Element("isClearWayTutorialWatched", &SaveGame::isClearWayTutorialWatched);
  s.Element("isDoubleScoreTutorialWatched", &SaveGame::isDoubleScoreTutorialWatched);
  s.Element("isRateUsShowed1", &SaveGame::isRateUsShowed1);
  s.Element("isRateUsShowed2", &SaveGame::isRateUsShowed2);
  s.Element("isRateUsShowed3", &SaveGame::isRateUsShowed3);
  s.Element("isRateUsAllowed", &SaveGame::isRateUsAllowed);
  s.Element("isTooHardInfoAllowed", &SaveGame::isTooHardInfoAllowed);
  s.Element("isFXOn", &SaveGame::isFXOn);
  s.Element("isMenuMusicOn", &SaveGame::isMenuMusicOn);
  s.Element("currentdifficultyLevel", &SaveGame::currentdifficultyLevel);
  s.Element("currentStageIndex", &SaveGame::currentStageIndex);
  s.Element("gameData", &SaveGame::gameData);
  s.Element("songsData", &SaveGame::songsData);
  s.Property("IsMenuMusicOn", &SaveGame::IsMenuMusicOn, &SaveGame::SetIsMenuMusicOn);
}

void SaveGame::SetIsMenuMusicOn(bool value) {
  isMenuMusicOn = value;
  OnMenuMusicSettingsChange.Invoke();
}

void SaveGame::InitSaveGame() {
  // A packaged resource that cannot be read is a broken build; keeping what the player has is
  // better than storing a record without it at the next save.
  if (std::optional<SongsDataContainer> catalogue = SongsDataContainer::LoadSongsFromXml()) {
    for (Song& song : catalogue->Songs) {
      if (const Song* stored = GetSong(song.id)) {
        song.isPerfect = stored->isPerfect;
        song.is3Badges = stored->is3Badges;
      }
    }
    songsData = std::move(catalogue);
  } else {
    Engine::Log::Error("InitSaveGame: the song catalogue cannot be loaded; stored songs kept");
  }

  if (!gameData) Engine::Log::Warning("this.gameData == null");

  std::optional<GameDataContainer> layout = GameDataContainer::LoadDialogsFromXml();
  if (!layout) {
    Engine::Log::Error("InitSaveGame: the level layout cannot be loaded; stored layout kept");
    return;
  }
  for (Difficulty& difficulty : layout->difficultyCollection) {
    if (!GetDifficulty(difficulty.difficultyLevel)) continue;
    for (Stage& stage : difficulty.Stages) {
      // Stages and levels are matched by id anywhere in the record, so a level moved to
      // another stage or difficulty keeps its results.
      if (const Stage* stored = GetStage(stage.id)) {
        stage.IsUnlock = stored->IsUnlock;
        stage.IsPresentUnlocking = stored->IsPresentUnlocking;
      }
      for (Level& level : stage.Levels) {
        const Level* stored = GetLevel(level.id);
        if (!stored) continue;
        level.BestScore = stored->BestScore;
        level.BestCombo = stored->BestCombo;
        level.BestHitRate = stored->BestHitRate;
        level.BestHitPerfect = stored->BestHitPerfect;
        level.BestHitGreat = stored->BestHitGreat;
        level.BestHitGood = stored->BestHitGood;
        level.BestHitOk = stored->BestHitOk;
        level.BestHitMiss = stored->BestHitMiss;
        level.IsUnlock = stored->IsUnlock;
        level.IsPresentUnlocking = stored->IsPresentUnlocking;
        level.Stars = stored->Stars;
        level.IsPerfect = stored->IsPerfect;
        level.IsScoreSynced = stored->IsScoreSynced;
        level.IsWasOpened = stored->IsWasOpened;
      }
    }
  }
  gameData = std::move(layout);
}

void SaveGame::ResetSaveGame() {
  Engine::Log::Info("SaveGame ResetSaveGame()");
  songsData = SongsDataContainer::LoadSongsFromXml();
  currentdifficultyLevel = DifficultyLevels::Normal;
  gameData = GameDataContainer::LoadDialogsFromXml();

  isAPNAlertShowed = false;
  isAPNAccepted = false;
  isClearWayOn = false;
  isDoubleScoreOn = false;
  isSlowTimeUnlocked = false;
  isClearWayUnlocked = false;
  isDoubleScoreUnlocked = false;
  isSlowTimeOn = false;
  isRateUsAllowed = true;
  isTooHardInfoAllowed = true;
  isFXOn = true;
  isMenuMusicOn = true;

  if (!gameData) return;
  for (Difficulty& difficulty : gameData->difficultyCollection) {
    if (difficulty.Stages.empty()) continue;
    Stage& first = difficulty.Stages.front();
    first.IsUnlock = true;
    if (!first.Levels.empty()) UnlockLevel(first.Levels.front());
  }
}

void SaveGame::UnlockLevel(Level& level) {
  level.IsUnlock = true;
  if (!gameData) return;
  for (Difficulty& difficulty : gameData->difficultyCollection) {
    for (std::size_t s = 0; s < difficulty.Stages.size(); ++s) {
      Stage& stage = difficulty.Stages[s];
      for (std::size_t l = 0; l < stage.Levels.size(); ++l) {
        if (stage.Levels[l].id != level.id) continue;
        stage.IsUnlock = true;
        // The stage after opens on the map as soon as the last level before it is unlocked.
        if (l + 1 == stage.Levels.size() && s + 1 < difficulty.Stages.size())
          difficulty.Stages[s + 1].IsUnlock = true;
        return;
      }
    }
  }
}

void SaveGame::UnlockAllLevels() {
  if (!gameData) return;
  for (Difficulty& difficulty : gameData->difficultyCollection) {
    for (Stage& stage : difficulty.Stages) {
      stage.IsUnlock = true;
      for (Level& level : stage.Levels) level.IsUnlock = true;
    }
  }
}

Song* SaveGame::GetSong(int id) {
  if (!songsData) return nullptr;
  for (Song& song : songsData->Songs) {
    if (song.id == id) return &song;
  }
  return nullptr;
}

Difficulty* SaveGame::GetDifficulty(DifficultyLevels difficultyLevel) {
  if (!gameData) return nullptr;
  for (Difficulty& difficulty : gameData->difficultyCollection) {
    if (difficulty.difficultyLevel == difficultyLevel) return &difficulty;
  }
  return nullptr;
}

Stage* SaveGame::GetStage(int stageId) {
  if (!gameData) return nullptr;
  for (Difficulty& difficulty : gameData->difficultyCollection) {
    for (Stage& stage : difficulty.Stages) {
      if (stage.id == stageId) return &stage;
    }
  }
  return nullptr;
}

Stage* SaveGame::GetStage(const Level& level) {
  Stage* found = nullptr;
  if (gameData) {
    ForEachLevel(*gameData, [&](Difficulty&, Stage& stage, const Level& candidate) {
      if (candidate.id == level.id) found = &stage;
      return found != nullptr;
    });
  }
  return found;
}

Level* SaveGame::GetLevel(int levelId) {
  Level* found = nullptr;
  if (gameData) {
    ForEachLevel(*gameData, [&](Difficulty&, Stage&, Level& level) {
      if (level.id == levelId) found = &level;
      return found != nullptr;
    });
  }
  return found;
}

Level* SaveGame::GetLevelWithSong(int songId, DifficultyLevels difficultyLevel) {
  Level* found = nullptr;
  if (Difficulty* difficulty = GetDifficulty(difficultyLevel)) {
    ForEachLevel(*difficulty, [&](Stage&, Level& level) {
      if (level.SongId == songId) found = &level;
      return found != nullptr;
    });
  }
  return found;
}

Stage* SaveGame::GetStageWithSong(int songId, DifficultyLevels difficultyLevel) {
  Stage* found = nullptr;
  if (Difficulty* difficulty = GetDifficulty(difficultyLevel)) {
    ForEachLevel(*difficulty, [&](Stage& stage, const Level& level) {
      if (level.SongId == songId) found = &stage;
      return found != nullptr;
    });
  }
  return found;
}

Level* SaveGame::GetNextLevel(const Level& level) {
  Level* next = nullptr;
  bool found = false;
  if (gameData) {
    ForEachLevel(*gameData, [&](Difficulty&, Stage&, Level& candidate) {
      if (found) next = &candidate;
      found = candidate.id == level.id;
      return next != nullptr;
    });
  }
  return next;
}

Level* SaveGame::GetCurrentLevelForDifficulty(DifficultyLevels difficultyLevel) {
  Difficulty* difficulty = GetDifficulty(difficultyLevel);
  if (!difficulty) return nullptr;
  Level* furthestUnlocked = nullptr;
  Level* furthestUnfinished = nullptr;
  for (auto stage = difficulty->Stages.rbegin(); stage != difficulty->Stages.rend(); ++stage) {
    if (!stage->IsUnlock) continue;
    for (auto level = stage->Levels.rbegin(); level != stage->Levels.rend(); ++level) {
      if (!level->IsUnlock) continue;
      if (!furthestUnlocked) furthestUnlocked = &*level;
      if (!furthestUnfinished && level->BestScore == 0) furthestUnfinished = &*level;
    }
  }
  return furthestUnfinished ? furthestUnfinished : furthestUnlocked;
}

bool SaveGame::GetIsStageAvailableSoon(const Stage& stage) {
  for (const Level& level : stage.Levels) {
    const Song* song = GetSong(level.SongId);
    if (song && song->IsAvailableSoon) return true;
  }
  return false;
}

namespace {
// Totals saturate instead of overflowing: a damaged record may hold any numbers.
int SaturatedInt(std::int64_t sum) {
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return static_cast<int>(sum);
}
}  // namespace

int SaveGame::GetTotalScore() const {
  std::int64_t sum = 0;
  if (gameData)
    ForEachLevel(*gameData, [&](const Difficulty&, const Stage&, const Level& level) {
      sum += level.BestScore;
    });
  return SaturatedInt(sum);
}

int SaveGame::GetTotalBadgesNo() const {
  std::int64_t sum = 0;
  if (gameData)
    ForEachLevel(*gameData, [&](const Difficulty&, const Stage&, const Level& level) {
      sum += level.Stars;
    });
  return SaturatedInt(sum);
}

}  // namespace Zorvan::GuitarGame::SaveData
