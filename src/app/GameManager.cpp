// The application manager's creation sequence, device classes, scene changes and progress store.
#include "app/GameManager.h"


#include "ads/RewardAdsManager.h"
#include "audio/AmbientMusic.h"
#include "engine/Analytics.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistry.h"
#include "game/GameModel.h"
#include "game/GameProgressUpdate.h"
#include "promo/FirebaseCloudMessaging.h"
#include "savedata/Constants.h"
#include "savedata/SaveGame.h"
#include "savedata/SerializationExtensions.h"
#include "social/SocialPlatform.h"
#include "ui/ScreenClass.h"

namespace Zorvan::GuitarGame {

// Keeps one object alive across scenes that holds the player's progress, and serves the interface
// and the game scene from it. Instance creates the object, and Awake loads the record before it
// sets up the music source, the device settings and the services. A played level goes through
// InitGameModel, which ties a model to the record, and then SaveGameProgressForGame, which folds
// the result back in. Writes of the record pass through SaveGameProgress, where progressStorable
// can block them to protect stored data that could not be read.
ENGINE_REGISTER_COMPONENT(GameManager);

GameManager* GameManager::instance = nullptr;

namespace {

// The interface and the game scene reach the manager through interfaces of their own; both
// create it on first use, as Instance does.
const bool PROVIDED = (UI::SceneLoader::SetProvider([]() -> UI::SceneLoader* {
                         return GameManager::Instance();
                       }),
                       Game::GameSceneHost::SetProvider([]() -> Game::GameSceneHost* {
                         return GameManager::Instance();
                       }),
                       true);

constexpr int LOW_MEMORY_MB = 700;
constexpr int LOW_QUALITY_CAMERA_HEIGHT = 1200;

// The main camera renders the whole screen, so its pixel height is the screen's until the
// camera itself can be asked.
int MainCameraPixelHeight() {
  return Engine::Screen::Height();
}

}  // namespace

GameManager* GameManager::Instance() {
  if (!instance) {
    Engine::GameObject* object = Engine::GameObject::Create("GameManager");
    object->AddComponent<GameManager>();  // Awake stores the instance
  }
  return instance;
}

GameManager::GameManager() = default;

GameManager::~GameManager() {
  // A rejected second manager is destroyed too, and must not clear the pointer to the first.
  if (instance == this) instance = nullptr;
}

void GameManager::Awake() {
  if (instance && instance != this) {
    // Only Instance creates the manager; a second one (authored in a scene) would split the
    // progress record in two.
    Engine::Log::Error("GameManager: a second manager was created; it is removed");
    Engine::GameObject::Destroy(this);
    // Returns before any setup, so the rejected manager neither loads nor saves a record.
    return;
  }
  // Set first: services created below may ask for the manager while it is being built.
  instance = this;
  Engine::GameObject::DontDestroyOnLoad(gameObject());
  InitGameProgress();
  // The record is looked up at each call instead of being captured, so the music follows the one
  // that ResetGameProgress puts in, and gets null once the manager is gone.
  Audio::AmbientMusic::SetProgressSource(
      [] { return instance ? instance->GameProgress() : nullptr; });
  Engine::Application::SetTargetFrameRate(60);
  CheckScreenSize();
  InitPerformancesSettings();
  socialPlatform = gameObject()->AddComponent<GuitarSocial::SocialPlatform>();
  InitAdmob();
}

void GameManager::Start() {
  InitPushNotification();
}

void GameManager::InitGameProgress() {
  using SE = SaveData::SerializationExtensions;
  // The outcome tells why no record came back. Only the two failures handled below need care;
  // otherwise a fresh record is made and may be saved.
  SE::LoadOutcome outcome;
  std::optional<SaveData::SaveGame> loaded =
      SE::LoadFromPrefs<SaveData::SaveGame>(SAVE_GAME_KEY, outcome);
  // Set again at every load, because ResetGameProgress comes back here and an earlier block on
  // saving must not outlast the data it protected.
  progressStorable = true;
  if (loaded) {
    gameProgress = std::make_unique<SaveData::SaveGame>(std::move(*loaded));
  } else {
    // What is stored but cannot be used must survive: text that does not read is kept aside
    // before the fresh record replaces it, and text the store could not read is never replaced.
    if (outcome == SE::LoadOutcome::Unreadable) {
      if (std::optional<std::string> keptUnder =
              SE::KeepCopy(SAVE_GAME_KEY, SAVE_GAME_UNREADABLE_KEY)) {
        Engine::Log::Warning("The stored progress cannot be read: kept under \"" + *keptUnder +
                             "\"");
      } else {
        Engine::Log::Error(
            "The unreadable stored progress could not be kept aside; this run's "
            "progress is not saved, so that it cannot replace it");
        progressStorable = false;
      }
    } else if (outcome == SE::LoadOutcome::ReadFailed) {
      Engine::Log::Error(
          "The stored progress could not be read from the store; this run's "
          "progress is not saved, so that it cannot replace it");
      progressStorable = false;
    }
    Engine::Log::Warning("gameProgress == null");
    gameProgress = std::make_unique<SaveData::SaveGame>();
    gameProgress->ResetSaveGame();
    // Has to follow the decision on progressStorable: when that is false this call only logs, and
    // the stored text stays as it is.
    SaveGameProgress();
  }
  // Runs for a loaded and a fresh record alike, after the fresh one has been stored.
  gameProgress->InitSaveGame();
}

void GameManager::SaveGameProgress() {
  if (!gameProgress) return;
  if (!progressStorable) {
    Engine::Log::Warning(
        "SaveGameProgress: not saved, the stored progress it would replace "
        "could not be read");
    return;
  }
  SaveData::SerializationExtensions::SaveToPrefs(*gameProgress, SAVE_GAME_KEY);
}

void GameManager::ResetGameProgress() {
  // The store is emptied first; otherwise InitGameProgress would load the old record again.
  Engine::Prefs::DeleteAll();
  if (gameProgress) retiredProgress.push_back(std::move(gameProgress));
  InitGameProgress();
}

SaveData::Difficulty* GameManager::ProgressForCurrentDifficulty() const {
  return gameProgress ? gameProgress->GetDifficulty(gameProgress->currentdifficultyLevel) : nullptr;
}

void GameManager::CheckScreenSize() {
  UI::ScreenClass::Check();
}

bool GameManager::IsBigScreen() const {
  return UI::ScreenClass::IsBigScreen();
}

bool GameManager::IsIPhoneX() const {
  return UI::ScreenClass::IsIPhoneX();
}

bool GameManager::IsSmallScreen() const {
  return UI::ScreenClass::IsSmallScreen();
}

void GameManager::InitPerformancesSettings() {
  lowMemory = Engine::SystemInfo::SystemMemorySize() < LOW_MEMORY_MB;
  // Either condition is enough. A height of 1200 is low quality whatever the memory, and 1201 is
  // too with 699 MB, but 1201 with 700 MB keeps full textures.
  if (MainCameraPixelHeight() <= LOW_QUALITY_CAMERA_HEIGHT || lowMemory) {
    Engine::QualitySettings::SetTextureLimit(1);  // skip the largest mip level
    lowQuality = true;
  } else {
    Engine::QualitySettings::SetTextureLimit(0);
    lowQuality = false;
  }
  Engine::QualitySettings::SetAntiAliasing(0);
}

void GameManager::LoadScene(std::string_view sceneName) {
  Engine::Log::Warning("LoadScene, prev: " + prevScene + ", sceneName: " + std::string(sceneName));
  // Read before the load below is requested, so that from_screen names the scene being left.
  prevScene = Engine::SceneManager::ActiveSceneName();
  Engine::Analytics::ScreenVisit(sceneName, {{"from_screen", prevScene}});
  Engine::SceneManager::LoadScene(sceneName);
}

void GameManager::SendUsePowerupsNo(int value) {
  OnIncrementUsePowerupsNo.Invoke(value);
}

void GameManager::InitPushNotification() {
  // This method is public and may be called again after Start; the check keeps a single messaging
  // component.
  if (!GetComponent<FirebaseUtils::FirebaseCloudMessaging>())
    gameObject()->AddComponent<FirebaseUtils::FirebaseCloudMessaging>();
}

void GameManager::InitGameModel(SaveData::Level& levelModel) {
  Engine::Log::Warning("levelModel id: " + std::to_string(levelModel.id) +
                       ", song id: " + std::to_string(levelModel.SongId));
  // The model receives a plain pointer to the record, one reason why ResetGameProgress retires old
  // records instead of freeing them. Code sharing the previous model keeps it alive after this
  // assignment.
  currentGameModel = std::make_shared<Game::GameModel>(levelModel, gameProgress.get());
  Game::GameModel& model = *currentGameModel;
  model.SetIsSlowTimeAvailable(gameProgress->isSlowTimeOn);
  model.SetIsClearWayAvailable(gameProgress->isClearWayOn);
  model.SetIsDoubleScoreAvailable(gameProgress->isDoubleScoreOn);
  model.SetDifficultyLevel(gameProgress->currentdifficultyLevel);
  // Both values are static, so they apply to every model. When no difficulty is found they keep
  // what was last set.
  if (const SaveData::Difficulty* difficulty = ProgressForCurrentDifficulty()) {
    Game::GameModel::FALLING_TIME_DOTS = difficulty->fallingTimeDots;
    Game::GameModel::BONUS_STREAK = difficulty->bonusStreak;
  }
}

Game::GameModel* GameManager::LoadSampleGameModel() {
  // The sample is the second level of the second stage of the second difficulty, index 1 each
  // time, so each collection needs at least two entries. On failure currentGameModel stays
  // unchanged.
  if (!gameProgress->gameData || gameProgress->gameData->difficultyCollection.size() < 2) {
    Engine::Log::Warning("LoadSampleGameModel: the layout has no sample level");
    return nullptr;
  }
  auto& difficulties = gameProgress->gameData->difficultyCollection;
  SaveData::Difficulty& second = difficulties[1];
  if (second.Stages.size() < 2 || second.Stages[1].Levels.size() < 2) {
    Engine::Log::Warning("LoadSampleGameModel: the layout has no sample level");
    return nullptr;
  }
  currentGameModel = std::make_shared<Game::GameModel>(second.Stages[1].Levels[1], gameProgress.get());
  Game::GameModel& model = *currentGameModel;
  model.SetIsSlowTimeAvailable(gameProgress->isSlowTimeOn);
  model.SetIsClearWayAvailable(gameProgress->isClearWayOn);
  model.SetIsDoubleScoreAvailable(gameProgress->isDoubleScoreOn);
  // The level comes from the second difficulty, but the falling time is taken from the first and
  // the streak is fixed at 5; the difficulty chosen in the record is not consulted.
  Game::GameModel::FALLING_TIME_DOTS = difficulties[0].fallingTimeDots;
  Game::GameModel::BONUS_STREAK = 5;
  return &model;
}

void GameManager::SaveGameProgressForGame(Game::GameModel& gameModel) {
  // The record in memory is updated even when saving is blocked, so the result still counts for
  // the rest of this run.
  Game::GameProgressUpdate::Apply(*gameProgress, gameModel, socialPlatform);
  SaveGameProgress();
}

void GameManager::InitAdmob() {
  // Runs last in Awake; until then RewardAds returns null.
  rewardAds = std::make_unique<RewardAdsManager>();
}

}  // namespace Zorvan::GuitarGame
