// The player's progress record: the packaged layout and catalogue with the results filled in,
// the settings and the one-time prompt flags.
#pragma once

#include <optional>

#include "engine/Event.h"
#include "savedata/DifficultyLevels.h"
#include "savedata/GameDataContainer.h"
#include "savedata/KeptProgress.h"
#include "savedata/SongsDataContainer.h"

namespace Engine {
template <class T>
class XmlSchema;
}  // namespace Engine

namespace Zorvan::GuitarGame::SaveData {

class SaveGame {
 public:
  using DifficultyLevels = Game::DifficultyLevels;
  using SaveGameAction = Engine::Event<>::Handler;

  // Identifier of the total-score leaderboard on the game service (this build's account).
  static constexpr const char* TOTAL_SCORE_LEADERBOAR_ID = "zorvan.guitargame.totalscore";

  // Raised whenever IsMenuMusicOn is set, reading a stored record included.
  static Engine::Event<> OnMenuMusicSettingsChange;

  bool isSlowTimeUnlocked = false;
  bool isClearWayUnlocked = false;
  bool isDoubleScoreUnlocked = false;
  bool isSlowTimeOn = false;
  bool isClearWayOn = false;
  bool isDoubleScoreOn = false;
  bool isTotalScoreSynced = true;
  bool isAPNAlertShowed = false;
  bool isAPNAccepted = false;
  bool isGameplayTutorialWatched = false;
  bool isSlowTimeTutorialWatched = false;
  bool isClearWayTutorialWatched = false;
  bool isDoubleScoreTutorialWatched = false;
  bool isRateUsShowed1 = false;
  bool isRateUsShowed2 = false;
  bool isRateUsShowed3 = false;
  bool isRateUsAllowed = true;
  bool isTooHardInfoAllowed = true;
  bool isFXOn = true;
  bool isMenuMusicOn = true;
  DifficultyLevels currentdifficultyLevel = DifficultyLevels::Normal;
  int currentStageIndex = 0;
  // None until ResetSaveGame or a stored record fills them.
  std::optional<GameDataContainer> gameData;
  std::optional<SongsDataContainer> songsData;
  // Progress on stages, levels and songs that the packaged data no longer has, kept until they
  // come back; none when there is none (and then not written, as in older records).
  std::optional<KeptProgress> keptProgress;

  bool IsMenuMusicOn() const { return isMenuMusicOn; }
  void SetIsMenuMusicOn(bool value);

  // Merges this record into a fresh copy of the packaged catalogue and layout.
  void InitSaveGame();
  // The merge with packaged data already read; none where it could not be read (the stored
  // part is then kept as it is). Stored entries are matched by id: the n-th packaged entry of
  // an id takes the n-th stored one. Stored entries with progress that nothing takes go to
  // keptProgress; kept entries whose id comes back are taken like stored ones.
  void MergePackagedData(std::optional<SongsDataContainer> catalogue,
                         std::optional<GameDataContainer> layout);
  // Makes this a new player's record.
  void ResetSaveGame();
  void UnlockLevel(Level& level);
  void UnlockAllLevels();

  Song* GetSong(int id);
  Difficulty* GetDifficulty(DifficultyLevels difficultyLevel);
  Stage* GetStage(int stageId);
  Stage* GetStage(const Level& level);
  Level* GetLevel(int levelId);
  Level* GetLevelWithSong(int songId, DifficultyLevels difficultyLevel);
  Stage* GetStageWithSong(int songId, DifficultyLevels difficultyLevel);
  // The level after `level` walking difficulties, stages and levels in order; none after the
  // last one.
  Level* GetNextLevel(const Level& level);
  // The furthest unlocked level not yet finished, else the furthest unlocked one.
  Level* GetCurrentLevelForDifficulty(DifficultyLevels difficultyLevel);
  bool GetIsStageAvailableSoon(const Stage& stage);
  int GetTotalScore() const;
  int GetTotalBadgesNo() const;

  static void Schema(Engine::XmlSchema<SaveGame>& s);

 private:
  // The map's stage index points at a stage of the current difficulty.
  void CheckStageIndex();
};

}  // namespace Zorvan::GuitarGame::SaveData
