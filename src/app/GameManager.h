// The application-wide manager: owns the progress record and the game model, classifies the
// device, changes scenes and raises the progress totals that the achievements follow.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/SaveGame.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace Zorvan::GuitarGame::Game {
class GameModel;
}
namespace Zorvan::GuitarGame::GuitarSocial {
class SocialPlatform;
}

namespace Zorvan::GuitarGame {

class RewardAdsManager;

class GameManager : public Engine::Component {
 public:
  using GameManagerIntAction = Engine::Event<int>::Handler;

  static constexpr const char* SAVE_GAME_KEY = "SaveGame";
  // Where a stored record that cannot be read is kept before a fresh one replaces it (".2",
  // ".3" ... appended when earlier copies are kept there).
  static constexpr const char* SAVE_GAME_UNREADABLE_KEY = "SaveGame.unreadable";

  // Progress totals, raised by the progress update after a song and by SendUsePowerupsNo.
  static Engine::Event<int> OnTotalScoreThousandsChange;
  static Engine::Event<int> OnCompleteSongChange;
  static Engine::Event<int> OnTotalBadgesChange;
  static Engine::Event<int> OnCompleteSong3BadgesChange;
  static Engine::Event<int> OnCompleteSongHardChange;
  static Engine::Event<int> OnCompleteSongPerfectChange;
  static Engine::Event<int> OnIncrementUsePowerupsNo;

  // The one manager, created on first use on its own persistent object "GameManager". Never
  // null while a runtime lives.
  static GameManager* Instance();

  int adsCounterGameScene = 0;
  int adsCounterMapScene = 0;
  // Built for the level being played; kept after the game for the result views.
  std::shared_ptr<Game::GameModel> currentGameModel;
  bool isRateUsShowedInThisAppLaunch = false;

  SaveData::SaveGame* GameProgress() const { return gameProgress.get(); }
  RewardAdsManager* RewardAds() const { return rewardAds.get(); }
  GuitarSocial::SocialPlatform* SocialPlatform() const { return socialPlatform; }
  // The record's difficulty that is currently chosen, or none.
  SaveData::Difficulty* ProgressForCurrentDifficulty() const;
  bool IsBigScreen() const { return isBigScreen; }
  bool IsIPhoneX() const { return isIPhoneX; }
  bool IsSmallScreen() const { return isSmallScreen; }
  bool LowMemory() const { return lowMemory; }
  bool LowQuality() const { return lowQuality; }
  const std::string& PrevScene() const { return prevScene; }

  void SaveGameProgress();
  // Deletes every key of the store (every record of the game), then builds the progress anew.
  void ResetGameProgress();
  void LoadScene(std::string_view sceneName);
  void SendUsePowerupsNo(int value);
  void InitPushNotification();

  // Builds currentGameModel for a level at the record's current difficulty and tunes the
  // class-wide values from that difficulty.
  void InitGameModel(SaveData::Level& levelModel);
  // The model of the sample level, for a game scene started without a chosen level; none when
  // the layout has no such level.
  Game::GameModel* LoadSampleGameModel();
  // Folds a finished game into the progress record and stores it.
  void SaveGameProgressForGame(Game::GameModel& gameModel);

  void CheckScreenSize();
  void InitPerformancesSettings();

  GameManager();
  ~GameManager() override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void InitGameProgress();
  void InitAdmob();

  static GameManager* instance;

  std::unique_ptr<SaveData::SaveGame> gameProgress;
  // False when the stored progress could neither be read nor kept aside: saving would lose it.
  bool progressStorable = true;
  // Records replaced by ResetGameProgress stay alive, so that objects still holding their
  // levels or songs never read freed memory.
  std::vector<std::unique_ptr<SaveData::SaveGame>> retiredProgress;
  std::unique_ptr<RewardAdsManager> rewardAds;
  GuitarSocial::SocialPlatform* socialPlatform = nullptr;
  bool isBigScreen = false;
  bool isIPhoneX = false;
  bool isSmallScreen = false;
  bool lowMemory = false;
  bool lowQuality = false;
  std::string prevScene = "SplashScreen";
};

}  // namespace Zorvan::GuitarGame
