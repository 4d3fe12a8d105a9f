// The player's progress record: the packaged layout and catalogue with the results filled in,
// the settings and the one-time prompt flags.
#pragma once

#include <optional>

#include "engine/Event.h"
#include "savedata/DifficultyLevels.h"
#include "savedata/GameDataContainer.h"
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

  bool IsMenuMusicOn() const { return isMenuMusicOn; }
  void SetIsMenuMusicOn(bool value);

  // Merges this record into a fresh copy of the packaged catalogue and layout.
  void InitSaveGame();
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
};

}  // namespace Zorvan::GuitarGame::SaveData
