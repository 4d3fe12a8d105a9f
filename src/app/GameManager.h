// The application-wide manager: owns the progress record and the game model, classifies the
// device, changes scenes and raises the progress totals that the achievements follow.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "game/ProgressTotals.h"
#include "gamescene/GameSceneHost.h"
#include "ui/SceneLoader.h"

namespace Zorvan::GuitarGame::Game {
class GameModel;
}
namespace Zorvan::GuitarGame::SaveData {
class SaveGame;
struct Difficulty;
struct Level;
}  // namespace Zorvan::GuitarGame::SaveData
namespace Zorvan::GuitarGame::GuitarSocial {
class SocialPlatform;
}

namespace Zorvan::GuitarGame {

class RewardAdsManager;

// The scene loader of the interface and the host of the game scene: both reach the one manager
// through Instance.
class GameManager : public Engine::Component, public UI::SceneLoader, public Game::GameSceneHost {
 public:
  using GameManagerIntAction = Engine::Event<int>::Handler;

  static constexpr const char* SAVE_GAME_KEY = "SaveGame";
  // Where a stored record that cannot be read is kept before a fresh one replaces it (".2",
  // ".3" ... appended when earlier copies are kept there).
  static constexpr const char* SAVE_GAME_UNREADABLE_KEY = "SaveGame.unreadable";

  // Progress totals, raised by the progress update after a song and by SendUsePowerupsNo. They
  // live with the game's rules, which raise them; these are the same events.
  static inline Engine::Event<int>& OnTotalScoreThousandsChange =
      Game::ProgressTotals::OnTotalScoreThousandsChange;
  static inline Engine::Event<int>& OnCompleteSongChange =
      Game::ProgressTotals::OnCompleteSongChange;
  static inline Engine::Event<int>& OnTotalBadgesChange = Game::ProgressTotals::OnTotalBadgesChange;
  static inline Engine::Event<int>& OnCompleteSong3BadgesChange =
      Game::ProgressTotals::OnCompleteSong3BadgesChange;
  static inline Engine::Event<int>& OnCompleteSongHardChange =
      Game::ProgressTotals::OnCompleteSongHardChange;
  static inline Engine::Event<int>& OnCompleteSongPerfectChange =
      Game::ProgressTotals::OnCompleteSongPerfectChange;
  static inline Engine::Event<int>& OnIncrementUsePowerupsNo =
      Game::ProgressTotals::OnIncrementUsePowerupsNo;

  // The one manager, created on first use on its own persistent object "GameManager". Never
  // null while a runtime lives.
  static GameManager* Instance();

  int adsCounterGameScene = 0;
  int adsCounterMapScene = 0;
  // Built for the level being played; kept after the game for the result views.
  std::shared_ptr<Game::GameModel> currentGameModel;
  bool isRateUsShowedInThisAppLaunch = false;

  SaveData::SaveGame* GameProgress() const override { return gameProgress.get(); }
  RewardAdsManager* RewardAds() const override { return rewardAds.get(); }
  GuitarSocial::SocialPlatform* SocialPlatform() const { return socialPlatform; }
  // The record's difficulty that is currently chosen, or none.
  SaveData::Difficulty* ProgressForCurrentDifficulty() const;
  // The screen classes live with the interface (UI::ScreenClass), which reads them.
  bool IsBigScreen() const;
  bool IsIPhoneX() const;
  bool IsSmallScreen() const;
  bool LowMemory() const { return lowMemory; }
  bool LowQuality() const { return lowQuality; }
  const std::string& PrevScene() const { return prevScene; }

  void SaveGameProgress() override;
  // Deletes every key of the store (every record of the game), then builds the progress anew.
  void ResetGameProgress();
  void LoadScene(std::string_view sceneName) override;
  void SendUsePowerupsNo(int value) override;
  void InitPushNotification();

  // Builds currentGameModel for a level at the record's current difficulty and tunes the
  // class-wide values from that difficulty.
  void InitGameModel(SaveData::Level& levelModel) override;
  // The model of the sample level, for a game scene started without a chosen level; none when
  // the layout has no such level.
  Game::GameModel* LoadSampleGameModel() override;
  // Folds a finished game into the progress record and stores it.
  void SaveGameProgressForGame(Game::GameModel& gameModel) override;
  const std::shared_ptr<Game::GameModel>& CurrentGameModel() const override {
    return currentGameModel;
  }
  int& AdsCounterGameScene() override { return adsCounterGameScene; }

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
  bool lowMemory = false;
  bool lowQuality = false;
  std::string prevScene = "SplashScreen";
};

}  // namespace Zorvan::GuitarGame
