// The application manager: first launch, stored and damaged records, reset, device classes,
// scene changes with their analytics, the progress-total events and the persistent object.
#include <gtest/gtest.h>

#include <functional>

#include "app/GameManager.h"
#include "engine/Analytics.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "game/GameModel.h"
#include "promo/FirebaseCloudMessaging.h"
#include "savedata/ProgressFixture.h"
#include "savedata/SerializationExtensions.h"
#include "social/SocialPlatform.h"

namespace ProgressTesting {
namespace {

using SE = SerializationExtensions;
using Engine::LogLevel;

// The smallest scene that serves here: the tests need a scene of a certain name to be active, not
// its contents.
constexpr const char* EMPTY_SCENE = "<scene><object name=\"Root\"/></scene>";

// The fixture does not create the manager. Each test first fills the store or rewrites the
// packaged data and then calls Instance(), because that first call reads both.
class GameManagerTest : public ProgressFixture {
 protected:
  // This makes SplashScreen the active scene before a manager exists, and the PrevScene checks
  // below rely on it.
  GameManagerTest() { harness.LoadScene(EMPTY_SCENE, "SplashScreen"); }
  // A missing key gives a visible text instead of an empty optional, so a comparison fails with a
  // readable message and parsing the result gives no record.
  std::string Stored(const char* key) { return store.GetString(key).value_or("<absent>"); }
};

TEST_F(GameManagerTest, FirstLaunchStoresANewRecordThenMerges) {
  // The capture has to start before the first Instance() call, since the warning about the absent
  // record is logged while the manager is being created.
  Engine::LogCapture log;
  GameManager* manager = GameManager::Instance();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "gameProgress == null"));
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
  EXPECT_FALSE(store.HasKey(GameManager::SAVE_GAME_UNREADABLE_KEY));

  std::optional<SaveGame> stored = SE::XmlDeserializeFromString<SaveGame>(Stored("SaveGame"));
  ASSERT_TRUE(stored);
  // The same checks run on the record parsed back from the store and on the one in memory, so both
  // the write and the later merge must keep the unlocks. Levels 1, 101 and 201 lie on Easy, Normal
  // and Hard; 102 shows that the rest of a difficulty stays locked.
  for (SaveGame* record : {&*stored, manager->GameProgress()}) {
    EXPECT_TRUE(record->GetLevel(1)->IsUnlock);
    EXPECT_TRUE(record->GetLevel(101)->IsUnlock);
    EXPECT_TRUE(record->GetLevel(201)->IsUnlock);
    EXPECT_FALSE(record->GetLevel(102)->IsUnlock);
  }
  EXPECT_EQ(GameManager::Instance(), manager);
  EXPECT_EQ(manager->gameObject()->name(), "GameManager");
  EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
  EXPECT_NE(manager->SocialPlatform(), nullptr);
  EXPECT_FALSE(manager->SocialPlatform()->IsLoggedIn());
  EXPECT_NE(manager->RewardAds(), nullptr);
  EXPECT_EQ(manager->PrevScene(), "SplashScreen");
  ASSERT_NE(manager->ProgressForCurrentDifficulty(), nullptr);
  EXPECT_EQ(manager->ProgressForCurrentDifficulty()->difficultyLevel, DifficultyLevels::Normal);
}

TEST_F(GameManagerTest, SurvivesSceneLoadsAndAddsPushMessagesWhenStarted) {
  GameManager* manager = GameManager::Instance();
  // Push messages are not part of creation: the component is absent until the first step has run.
  EXPECT_EQ(manager->GetComponent<Zorvan::FirebaseUtils::FirebaseCloudMessaging>(), nullptr);
  harness.Step();
  EXPECT_NE(manager->GetComponent<Zorvan::FirebaseUtils::FirebaseCloudMessaging>(), nullptr);
  // Asking for push messages again must not attach a second component, so the count stays at one.
  manager->InitPushNotification();
  EXPECT_EQ(
      manager->gameObject()->GetComponents<Zorvan::FirebaseUtils::FirebaseCloudMessaging>().size(),
      1u);

  // Loading another scene replaces the objects of the old one. The step lets delayed removals
  // finish, so finding the same object afterwards means it really was kept.
  harness.LoadScene(EMPTY_SCENE, "Other");
  harness.Step();
  EXPECT_EQ(Engine::GameObject::Find("GameManager"), manager->gameObject());
  EXPECT_EQ(GameManager::Instance(), manager);
}

TEST_F(GameManagerTest, ASecondManagerIsRemoved) {
  GameManager* manager = GameManager::Instance();
  Engine::LogCapture log;
  Engine::GameObject* other = Engine::GameObject::Create("Authored");
  // The duplicate is reported as soon as it is added, but its component is only expected to be
  // gone after a step. The object that carried it stays, which is why it can still be asked for
  // the component.
  other->AddComponent<GameManager>();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "a second manager"));
  harness.Step();
  EXPECT_EQ(other->GetComponent<GameManager>(), nullptr);
  EXPECT_EQ(GameManager::Instance(), manager);
}

// A record as an older version of the game stored it: members reordered, one it no longer
// knows, several missing, a song and a difficulty the packaged data has dropped or gained.
constexpr const char* HAND_WRITTEN_RECORD = R"(<?xml version="1.0" encoding="utf-16"?>
<SaveGame xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <currentStageIndex>1</currentStageIndex>
  <songsData>
    <SongsDataContainer>
      <Song id="2">
        <Title>Old title</Title>
        <isPerfect>true</isPerfect>
      </Song>
      <Song id="9">
        <is3Badges>true</is3Badges>
      </Song>
    </SongsDataContainer>
  </songsData>
  <isFXOn>false</isFXOn>
  <favouriteColour>green</favouriteColour>
  <gameData>
    <DifficultyCollection>
      <Difficulty name="Normal" bonusStreak="3">
        <Stage id="3">
          <Level id="102">
            <Stars>2</Stars>
            <Unknown>1</Unknown>
            <BestScore>700</BestScore>
            <IsUnlock>true</IsUnlock>
          </Level>
          <IsUnlock>true</IsUnlock>
          <Level id="101">
            <IsUnlock>true</IsUnlock>
            <BestHitRate>0.85</BestHitRate>
            <BestScore>300</BestScore>
          </Level>
        </Stage>
      </Difficulty>
      <Difficulty name="Easy">
        <Stage id="1">
          <IsUnlock>true</IsUnlock>
          <Level id="1">
            <IsUnlock>true</IsUnlock>
          </Level>
        </Stage>
      </Difficulty>
    </DifficultyCollection>
  </gameData>
  <currentdifficultyLevel>Easy</currentdifficultyLevel>
</SaveGame>)";

TEST_F(GameManagerTest, HandWrittenStoredRecordLoadsAndMerges) {
  // The record must be in the store before Instance() is first called; later changes to the store
  // would not reach the manager's copy.
  store.SetString("SaveGame", HAND_WRITTEN_RECORD);
  Engine::LogCapture log;
  SaveGame* record = GameManager::Instance()->GameProgress();
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "gameProgress == null"));

  EXPECT_EQ(record->currentStageIndex, 1);
  EXPECT_EQ(record->currentdifficultyLevel, DifficultyLevels::Easy);
  EXPECT_FALSE(record->isFXOn);
  EXPECT_TRUE(record->isMenuMusicOn);       // missing: the constructor's value
  EXPECT_TRUE(record->isTotalScoreSynced);  // likewise

  // Results come from the stored record and descriptive values from the package. Level 102 stands
  // before 101 in the stored text and has an unknown member between its values, so levels are
  // matched by id and members by name, not by position.
  const Level* l102 = record->GetLevel(102);
  EXPECT_EQ(l102->BestScore, 700);
  EXPECT_EQ(l102->Stars, 2);
  EXPECT_TRUE(l102->IsUnlock);
  EXPECT_TRUE(l102->IsScoreSynced);
  EXPECT_EQ(*l102->Title, "Level 102");  // from the packaged layout
  EXPECT_EQ(record->GetLevel(101)->BestScore, 300);
  // 0.85 has no exact binary form, so the rate is compared with a tolerance, unlike the whole
  // numbers around it.
  EXPECT_FLOAT_EQ(record->GetLevel(101)->BestHitRate, 0.85f);
  // The stored stage has its IsUnlock between two levels and is still read as open. Stage 4 is not
  // in the stored record and keeps the locked state of the package.
  EXPECT_TRUE(record->GetStage(3)->IsUnlock);
  EXPECT_FALSE(record->GetStage(4)->IsUnlock);
  // The stored record has no Hard difficulty: it keeps the packaged (locked) values.
  EXPECT_FALSE(record->GetLevel(201)->IsUnlock);
  // The stored text says 3 and the package 5. The package wins, so an update can change the
  // difficulty's settings for players who already have a record.
  EXPECT_EQ(record->GetDifficulty(DifficultyLevels::Normal)->bonusStreak, 5);

  // The packaged catalogue decides which songs exist: songs 1 and 3 appear though the stored
  // record lacks them, and song 9 is left out though it is stored. Song 2 keeps its perfect mark
  // but takes the packaged title instead of "Old title".
  ASSERT_EQ(record->songsData->Songs.size(), 3u);
  EXPECT_TRUE(record->GetSong(2)->isPerfect);
  EXPECT_EQ(*record->GetSong(2)->Title, "Song 2");
  EXPECT_EQ(record->GetSong(9), nullptr);

  // The merge is not stored until the next save.
  EXPECT_EQ(Stored("SaveGame"), HAND_WRITTEN_RECORD);
  GameManager::Instance()->SaveGameProgress();
  std::string saved = Stored("SaveGame");
  std::optional<SaveGame> again = SE::XmlDeserializeFromString<SaveGame>(saved);
  ASSERT_TRUE(again);
  // Reading the saved text and writing it again must give the same text, so repeated loads and
  // saves do not slowly alter a record.
  EXPECT_EQ(SE::XmlSerializeToString(*again), saved);
  EXPECT_EQ(again->GetLevel(102)->BestScore, 700);
}

TEST_F(GameManagerTest, DamagedRecordIsKeptAsideBeforeAFreshOneIsStored) {
  // A copy kept from an earlier damaged record holds the player's real progress: a second
  // damaged record is kept beside it, never over it.
  store.SetString(GameManager::SAVE_GAME_UNREADABLE_KEY, "an older copy");
  // The first 400 characters end inside the songs part, so the root element is never closed and
  // the text cannot be parsed.
  const std::string damaged = std::string(HAND_WRITTEN_RECORD).substr(0, 400);
  store.SetString("SaveGame", damaged);
  Engine::LogCapture log;
  SaveGame* record = GameManager::Instance()->GameProgress();

  // The plain key is taken, so the new copy goes under the next numbered one and the older copy is
  // untouched.
  EXPECT_EQ(Stored(GameManager::SAVE_GAME_UNREADABLE_KEY), "an older copy");
  EXPECT_EQ(Stored("SaveGame.unreadable.2"), damaged);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot be read"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "kept under \"SaveGame.unreadable.2\""));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "gameProgress == null"));
  // The main key now holds a complete new record. It may replace the damaged text only because
  // that text has been copied first; level 102 is back at 0 instead of the 700 in the full record.
  std::optional<SaveGame> fresh = SE::XmlDeserializeFromString<SaveGame>(Stored("SaveGame"));
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(fresh->GetLevel(1)->IsUnlock);
  EXPECT_EQ(record->GetLevel(102)->BestScore, 0);
}

TEST_F(GameManagerTest, StoreThatCannotBeReadAtStartIsNeverWrittenOver) {
  // A store whose reads fail at start (a busy or failing disk) and work again later: a failed
  // read is not "nothing stored", and no save of the run may replace the record it missed.
  struct FailingReads : Engine::MemoryStore {
    bool failing = true;
    // Failed is a different answer from an absent key. A caller that treated the two alike would
    // take this for a first launch and store a new record over the old one.
    ReadStatus Read(std::string_view key, std::string& value) override {
      if (!failing) return MemoryStore::Read(key, value);
      Engine::Log::Error("Store read of \"" + std::string(key) + "\" failed");
      return ReadStatus::Failed;
    }
  } flaky;
  flaky.SetString("SaveGame", HAND_WRITTEN_RECORD);
  // The preferences must point at this store before the manager is created, because the failed
  // read has to happen during its start.
  Engine::Prefs::SetStore(&flaky);
  Engine::LogCapture log;
  GameManager* manager = GameManager::Instance();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be read from the store"));
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "kept under"));
  // From here reads succeed and nothing in the store prevents a save. Only what the manager
  // remembers of its failed start can hold it back, and the changed score makes sure there is
  // something new to write.
  flaky.failing = false;
  manager->GameProgress()->GetLevel(101)->BestScore = 10;
  manager->SaveGameProgress();
  EXPECT_EQ(flaky.GetString("SaveGame"), HAND_WRITTEN_RECORD);
  // A single key means that no copy was put aside either: the text was never read, so there was
  // nothing to judge as damaged.
  EXPECT_EQ(flaky.Keys(), std::vector<std::string>{"SaveGame"});
  // The flaky store is a local variable, so the preferences must return to the fixture's store
  // before it is destroyed.
  Engine::Prefs::SetStore(&store);
}

TEST_F(GameManagerTest, StoredNumbersOutOfRangeAreBroughtIntoRange) {
  store.SetString("SaveGame", R"(<SaveGame>
  <currentStageIndex>-4</currentStageIndex>
  <gameData><DifficultyCollection><Difficulty name="Normal"><Stage id="3">
    <Level id="101"><Stars>2147483647</Stars><IsPerfect>true</IsPerfect><BestScore>-20</BestScore>
      <BestHitRate>NaN</BestHitRate><BestCombo>-1</BestCombo></Level>
    <Level id="102"><Stars>-3</Stars><BestHitRate>7</BestHitRate><BestHitMiss>-2147483648</BestHitMiss></Level>
  </Stage></Difficulty></DifficultyCollection></gameData>
</SaveGame>)");
  Engine::LogCapture log;
  SaveGame* record = GameManager::Instance()->GameProgress();
  // Each value is repaired by itself and the rest of the level is kept, as IsPerfect shows. Stars
  // holds the largest int, so adding even one to it would overflow; it is cut to 3. A negative
  // score or combo becomes 0, and so does a NaN rate, which simple comparisons with the limits
  // would not catch.
  const Level* l101 = record->GetLevel(101);
  EXPECT_EQ(l101->Stars, 3);  // the result view adds the perfect mark to it
  EXPECT_EQ(l101->BestScore, 0);
  EXPECT_EQ(l101->BestHitRate, 0);
  EXPECT_EQ(l101->BestCombo, 0);
  EXPECT_TRUE(l101->IsPerfect);
  // The lower and upper ends are checked on different members: Stars -3 rises to 0, while a hit
  // rate of 7 falls to 1, as the rate is a fraction from 0 to 1.
  const Level* l102 = record->GetLevel(102);
  EXPECT_EQ(l102->Stars, 0);
  EXPECT_EQ(l102->BestHitRate, 1);
  EXPECT_EQ(l102->BestHitMiss, 0);
  EXPECT_EQ(record->currentStageIndex, 0);
  // The message names the level, the member, the value read and the value used, so the original
  // number can still be found in the log after the repair.
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "SaveGame: level 101: Stars 2147483647 is out of range; 3 is used"));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "SaveGame: level 101: BestHitRate NaN is out of range; 0 is used"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveGame: currentStageIndex -4 is out of range"));
}

TEST_F(GameManagerTest, ResultsOfWhatAnUpdateDropsSurviveTheNextSaveAndComeBack) {
  // The player's record on the standard layout: results on levels 102 and 203, a perfect song.
  SaveGame played = NewRecord();
  // The three kinds of progress that an update could lose are set up here: a level in a stage that
  // stays, a level whose whole stage goes, and a mark on a song.
  played.UnlockLevel(*played.GetLevel(102));
  played.GetLevel(102)->BestScore = 500;
  played.GetLevel(102)->Stars = 2;
  played.UnlockLevel(*played.GetLevel(203));
  played.GetLevel(203)->BestScore = 800;
  played.GetSong(3)->isPerfect = true;
  store.SetString("SaveGame", SE::XmlSerializeToString(played));
  // An update renumbers level 102, drops stage 6 with its level 203, and drops song 3.
  GameDataContainer updated = StandardLayout();
  // Index 1 is Normal and index 2 is Hard. Levels are known by id alone, so changing 102 to 110
  // counts as one level dropped and another one added.
  updated.difficultyCollection[1].Stages[0].Levels[1].id = 110;
  updated.difficultyCollection[2].Stages.pop_back();
  WriteLayout(updated);
  WriteSongs(StandardSongs(2));

  Engine::LogCapture log;
  GameManager* manager = GameManager::Instance();
  // The new id starts at 0 and does not inherit the 500 points of 102, although it stands in the
  // same place of the layout.
  EXPECT_EQ(manager->GameProgress()->GetLevel(110)->BestScore, 0);
  EXPECT_EQ(manager->GameProgress()->GetLevel(102), nullptr);
  // Stage 3 is not in the list because it is still packaged; only its level 102 has lost its
  // place.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "levels [102, 203], stages [6], songs [3]"));
  // This save has to write the results that have no place in the current layout as well. If it
  // wrote just the visible levels, the second half of the test would find nothing to bring back.
  manager->SaveGameProgress();

  // The next version brings them back: their stored results are used again.
  WriteLayout(StandardLayout());
  WriteSongs(StandardSongs());
  std::optional<SaveGame> next = SE::XmlDeserializeFromString<SaveGame>(Stored("SaveGame"));
  ASSERT_TRUE(next);
  // The merge is called directly because the living manager still holds the record merged with the
  // updated layout. The files must be rewritten before this call, which reads the package again.
  next->InitSaveGame();
  EXPECT_EQ(next->GetLevel(102)->BestScore, 500);
  EXPECT_EQ(next->GetLevel(102)->Stars, 2);
  EXPECT_TRUE(next->GetLevel(102)->IsUnlock);
  EXPECT_EQ(next->GetLevel(203)->BestScore, 800);
  EXPECT_TRUE(next->GetStage(6)->IsUnlock);
  EXPECT_TRUE(next->GetSong(3)->isPerfect);
  // Level 110 is gone again, and since it had no results nothing is kept for it.
  EXPECT_EQ(next->GetLevel(110), nullptr);
  // Nothing is left over: the record is written exactly as before the update.
  EXPECT_EQ(SE::XmlSerializeToString(*next).find("keptProgress"), std::string::npos);
}

TEST_F(GameManagerTest, EmptyRecordOnlyWarns) {
  store.SetString("SaveGame", "");
  Engine::LogCapture log;
  GameManager::Instance();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"SaveGame\""));
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "SaveGame.unreadable"));
  EXPECT_FALSE(store.HasKey(GameManager::SAVE_GAME_UNREADABLE_KEY));
  // The store ends up with a readable new record, while no copy was put aside under the unreadable
  // key.
  EXPECT_TRUE(SE::XmlDeserializeFromString<SaveGame>(Stored("SaveGame")));
}

TEST_F(GameManagerTest, ResetDeletesEveryRecordAndRebuildsTheProgress) {
  GameManager* manager = GameManager::Instance();
  // This pointer leads into the record that the reset is about to replace, and it is used again at
  // the end.
  Level* old = manager->GameProgress()->GetLevel(101);
  old->BestScore = 50;
  manager->SaveGameProgress();
  store.SetString("AchievementsProgress", "<AchievementsProgress/>");
  store.SetString(GameManager::SAVE_GAME_UNREADABLE_KEY, "old");

  // The reset puts a new record in place instead of clearing the current one. A pointer taken
  // before keeps showing 50 while the manager's level shows 0, so code that wants the current
  // progress must ask GameProgress() again.
  manager->ResetGameProgress();
  // The achievements and the copy of an unreadable record are deleted too. The single key left is
  // the new record, stored by the reset itself.
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"SaveGame"});
  EXPECT_EQ(manager->GameProgress()->GetLevel(101)->BestScore, 0);
  std::optional<SaveGame> stored = SE::XmlDeserializeFromString<SaveGame>(Stored("SaveGame"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->GetLevel(101)->BestScore, 0);
  EXPECT_EQ(old->BestScore, 50);  // what others still hold stays readable
}

TEST_F(GameManagerTest, LoadSceneRemembersThePreviousSceneAndReportsTheVisit) {
  // The manager loads scenes by name from the packaged files, so both targets must exist there
  // before they are asked for.
  harness.Assets().Write("Scenes/MainMenuScene.scene.xml", EMPTY_SCENE);
  harness.Assets().Write("Scenes/MapScene.scene.xml", EMPTY_SCENE);
  GameManager* manager = GameManager::Instance();
  Engine::AnalyticsCapture analytics;
  Engine::LogCapture log;

  manager->LoadScene("MainMenuScene");
  harness.Step();
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenuScene");
  EXPECT_EQ(manager->PrevScene(), "SplashScreen");

  // The log line still shows the previous scene from before this call, SplashScreen. PrevScene
  // changes during the call, but the active scene changes only with the next step, so between the
  // two PrevScene names the scene still on screen.
  manager->LoadScene("MapScene");
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "LoadScene, prev: SplashScreen, sceneName: MapScene"));
  EXPECT_EQ(manager->PrevScene(), "MainMenuScene");
  harness.Step();
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "MapScene");

  using Kind = Engine::AnalyticsEvent::Kind;
  // One visit is reported for each load, and its one parameter is the scene that was left.
  ASSERT_EQ(analytics.Events().size(), 2u);
  const Engine::AnalyticsEvent* visit = analytics.Last(Kind::ScreenVisit, "MapScene");
  ASSERT_NE(visit, nullptr);
  ASSERT_EQ(visit->parameters.size(), 1u);
  EXPECT_EQ(*visit->Find("from_screen"), Engine::AnalyticsValue(std::string("MainMenuScene")));
}

TEST_F(GameManagerTest, TheManagerStoresTheUpdatedRecord) {
  GameManager* manager = GameManager::Instance();
  // The model has to be built first, as currentGameModel is dereferenced on the next line.
  manager->InitGameModel(*manager->GameProgress()->GetLevel(1));
  Game::GameModel& game = *manager->currentGameModel;
  game.SetScore(4321);
  game.SetHitRate(0.8f);
  manager->SaveGameProgressForGame(game);
  // The score is looked for in the stored text, not in memory, so the test fails if the record is
  // updated but not written. 4321 counts as a best score because a new record starts at 0.
  EXPECT_NE(Stored(GameManager::SAVE_GAME_KEY).find("<BestScore>4321</BestScore>"),
            std::string::npos);
}

TEST_F(GameManagerTest, InitGameModelTakesTheRecordsChoices) {
  GameDataContainer layout = StandardLayout();
  // Index 2 is Hard, the difficulty of level 202. The values differ from the usual 1.3 and 5 so
  // that leftovers cannot pass for them, and the file is written before the manager reads it.
  layout.difficultyCollection[2].fallingTimeDots = 1.1f;
  layout.difficultyCollection[2].bonusStreak = 7;
  WriteLayout(layout);
  GameManager* manager = GameManager::Instance();
  SaveGame& progress = *manager->GameProgress();
  Engine::LogCapture log;
  // The middle choice is off and the others on, so a model that ignored the record or gave all
  // three one value would fail.
  progress.isSlowTimeOn = true;
  progress.isClearWayOn = false;
  progress.isDoubleScoreOn = true;
  progress.currentdifficultyLevel = DifficultyLevels::Hard;
  manager->InitGameModel(*progress.GetLevel(202));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "levelModel id: 202, song id: 2"));
  Game::GameModel& m = *manager->currentGameModel;
  EXPECT_EQ(m.LevelModel().id, 202);
  // The pointers are equal: the model works on the record's own song, so a change made through it
  // is a change to the record.
  EXPECT_EQ(m.SongModel(), progress.GetSong(2));
  EXPECT_TRUE(m.IsSlowTimeAvailable());
  EXPECT_FALSE(m.IsClearWayAvailable());
  EXPECT_TRUE(m.IsDoubleScoreAvailable());
  EXPECT_EQ(m.DifficultyLevel(), DifficultyLevels::Hard);
  EXPECT_EQ(m.BonusComboScore(), 50);
  // These two are static and shared by all models; starting a level sets them from its difficulty.
  EXPECT_EQ(Game::GameModel::FALLING_TIME_DOTS, 1.1f);
  EXPECT_EQ(Game::GameModel::BONUS_STREAK, 7);

  // Every level start builds a new model.
  Game::GameModel* first = &m;
  // The manager's pointer moves to the new model here, so the reference m may no longer be valid
  // and is not used below.
  manager->InitGameModel(*progress.GetLevel(202));
  EXPECT_NE(manager->currentGameModel.get(), first);
  // The static values outlive this test and its manager, so they are set back for the tests that
  // follow.
  Game::GameModel::FALLING_TIME_DOTS = 1.3f;
  Game::GameModel::BONUS_STREAK = 5;
}

TEST_F(GameManagerTest, ProgressEventsReachTheirSubscribers) {
  GameManager* manager = GameManager::Instance();
  manager->SendUsePowerupsNo(3);  // nobody listening: nothing happens
  std::vector<int> seen;
  // The event is static and the handler refers to the local vector, so the subscription must be
  // removed before the vector goes. Of the values 3, 2, 0 and 5, just the 2 and the 0 fall within
  // it; a 0 is passed on like any other number.
  Engine::Subscription sub =
      GameManager::OnIncrementUsePowerupsNo.Add([&seen](int v) { seen.push_back(v); });
  manager->SendUsePowerupsNo(2);
  manager->SendUsePowerupsNo(0);
  GameManager::OnIncrementUsePowerupsNo.Remove(sub);
  manager->SendUsePowerupsNo(5);
  EXPECT_EQ(seen, (std::vector<int>{2, 0}));
}

// The manager on a device of the given screen and memory; the layout is the standard one.
void OnDevice(Engine::EngineConfig config, const std::function<void(GameManager&)>& check) {
  Support::Harness harness(config);
  Engine::MemoryStore store;
  Engine::Prefs::SetStore(&store);
  harness.Assets().Write("XmlData/GameData.xml", Engine::XmlWrite(StandardLayout()));
  harness.Assets().Write("XmlData/SongsData.xml", Engine::XmlWrite(StandardSongs()));
  // Starting from 4 gives the later check for 0 its meaning: the manager itself must have switched
  // anti-aliasing off.
  Engine::QualitySettings::SetAntiAliasing(4);
  // This is where the manager is created for this device, with the screen, store and layout
  // already in place. The check runs at once, while all of them still exist.
  check(*GameManager::Instance());
  // The store is local to this call, so the preferences must let go of it before it is destroyed.
  Engine::Prefs::SetStore(nullptr);
}

TEST(GameManagerDevice, ScreenClassesAtTheirBoundaries) {
  using O = Engine::ScreenOrientation;
  // In portrait the width decides big, from 11 cm, and the height decides small, below 8 cm;
  // landscape-left swaps the two sides. At 254 dpi, 1099 pixels are 10.99 cm and not big, 799 are
  // 7.99 cm and small. Without a density, 96 dpi gives about 37.8 pixels a centimetre, so 756
  // pixels are 20 cm. The landscape-right row is only 3 cm on each side and still big.
  struct Case {
    const char* what;
    int width, height;
    float dpi;
    O orientation;
    bool big, small;
  } cases[] = {
      // 254 dpi: 100 pixels a centimetre.
      {"portrait 11 cm wide", 1100, 2000, 254, O::Portrait, true, false},
      {"portrait just under 11 cm", 1099, 2000, 254, O::Portrait, false, false},
      {"portrait 8 cm high", 500, 800, 254, O::Portrait, false, false},
      {"portrait just under 8 cm high", 500, 799, 254, O::Portrait, false, true},
      {"landscape-left 11 cm high", 2000, 1100, 254, O::LandscapeLeft, true, false},
      {"landscape-left just under 11 cm high", 2000, 1099, 254, O::LandscapeLeft, false, false},
      {"landscape-left just under 8 cm wide", 799, 500, 254, O::LandscapeLeft, false, true},
      {"landscape-right is always big", 300, 300, 254, O::LandscapeRight, true, false},
      // No density reported: 96 dpi.
      {"phone 6 x 13 cm", 227, 492, 0, O::Portrait, false, false},
      {"tablet 20 cm wide", 756, 1000, 0, O::Portrait, true, false},
  };
  for (const Case& c : cases) {
    Engine::EngineConfig config;
    config.screenWidth = c.width;
    config.screenHeight = c.height;
    config.screenDpi = c.dpi;
    config.orientation = c.orientation;
    OnDevice(config, [&c](GameManager& m) {
      EXPECT_EQ(m.IsBigScreen(), c.big) << c.what;
      EXPECT_EQ(m.IsSmallScreen(), c.small) << c.what;
      EXPECT_FALSE(m.IsIPhoneX()) << c.what;
    });
  }
}

TEST(GameManagerDevice, MemoryAndCameraHeightDecideTheQuality) {
  // Memory below 700 MB sets both flags. A camera height of 1200 or less lowers the quality alone,
  // so 700 MB with 1200 gives low quality without low memory, and one more pixel lifts it.
  struct Case {
    int memoryMB, cameraHeight;
    bool lowMemory, lowQuality;
  } cases[] = {
      {700, 1201, false, false},
      {699, 1201, true, true},
      {700, 1200, false, true},
      {4096, 2400, false, false},
  };
  for (const Case& c : cases) {
    Engine::EngineConfig config;
    config.systemMemoryMB = c.memoryMB;
    config.screenHeight = c.cameraHeight;  // the main camera covers the screen
    OnDevice(config, [&c](GameManager& m) {
      EXPECT_EQ(m.LowMemory(), c.lowMemory) << c.memoryMB << " MB, " << c.cameraHeight;
      EXPECT_EQ(m.LowQuality(), c.lowQuality) << c.memoryMB << " MB, " << c.cameraHeight;
      // The texture limit follows the quality flag, whatever caused it, while anti-aliasing is off
      // on strong devices too.
      EXPECT_EQ(Engine::QualitySettings::TextureLimit(), c.lowQuality ? 1 : 0);
      EXPECT_EQ(Engine::QualitySettings::AntiAliasing(), 0);
    });
  }
}

}  // namespace
}  // namespace ProgressTesting
