// The progress record: a new player's unlocks, the merge with updated packaged data, unlocking,
// the walks and lookups, and the totals.
#include <gtest/gtest.h>

#include <limits>

#include "ProgressFixture.h"
#include "engine/Log.h"

namespace ProgressTesting {
namespace {

// NewRecord() builds a record from the packaged layout and songs that the fixture wrote. A test
// then changes the record, the packaged files or both, and InitSaveGame() merges them as a launch
// would: structure and titles come from the package, results from the record. Lookups go by id and
// lead into the record itself, so a write through them changes it, and the tests look items up
// again after a merge.
class SaveGameTest : public ProgressFixture {};

TEST_F(SaveGameTest, NewRecordUnlocksTheFirstLevelOfEveryDifficulty) {
  // The capture has to exist before NewRecord(), whose reset writes the warning checked below.
  Engine::LogCapture log;
  SaveGame record = NewRecord();
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "SaveGame ResetSaveGame()"));
  EXPECT_EQ(record.currentdifficultyLevel, DifficultyLevels::Normal);
  ASSERT_TRUE(record.songsData);
  EXPECT_EQ(record.songsData->Songs.size(), 3u);

  // Easy's first stage has one level, so unlocking it opens the second stage (not its levels).
  EXPECT_TRUE(record.GetStage(1)->IsUnlock);
  EXPECT_TRUE(record.GetLevel(1)->IsUnlock);
  EXPECT_TRUE(record.GetStage(2)->IsUnlock);
  EXPECT_FALSE(record.GetLevel(2)->IsUnlock);
  // Two-level first stages open only themselves.
  for (int stage : {3, 5}) EXPECT_TRUE(record.GetStage(stage)->IsUnlock) << stage;
  for (int stage : {4, 6}) EXPECT_FALSE(record.GetStage(stage)->IsUnlock) << stage;
  // 101 and 201 are each followed by another level in their stage, so unlocking them opens no
  // further stage.
  for (int level : {101, 201}) EXPECT_TRUE(record.GetLevel(level)->IsUnlock) << level;
  for (int level : {3, 102, 103, 202, 203}) EXPECT_FALSE(record.GetLevel(level)->IsUnlock) << level;
}

TEST_F(SaveGameTest, ResetSetsTheSettingsAndKeepsTheOtherFlags) {
  SaveGame record;
  // Each flag that the reset covers starts at the opposite of its reset value, so one that was
  // left out would be noticed.
  record.isFXOn = false;
  record.isMenuMusicOn = false;
  record.isRateUsAllowed = false;
  record.isSlowTimeOn = true;
  record.isClearWayUnlocked = true;
  record.isAPNAccepted = true;
  record.isGameplayTutorialWatched = true;  // not among the reset flags
  record.currentStageIndex = 4;
  record.currentdifficultyLevel = DifficultyLevels::Hard;
  record.ResetSaveGame();
  EXPECT_TRUE(record.isFXOn);
  EXPECT_TRUE(record.isMenuMusicOn);
  EXPECT_TRUE(record.isRateUsAllowed);
  EXPECT_FALSE(record.isSlowTimeOn);
  EXPECT_FALSE(record.isClearWayUnlocked);
  EXPECT_FALSE(record.isAPNAccepted);
  EXPECT_TRUE(record.isGameplayTutorialWatched);
  // The stage index stays at 4 even though the difficulty goes back from Hard to Normal.
  EXPECT_EQ(record.currentStageIndex, 4);
  EXPECT_EQ(record.currentdifficultyLevel, DifficultyLevels::Normal);
}

// A player's record made on the standard layout, with results on a few levels.
SaveGame PlayedRecord(SaveGame record) {
  // The record came in by value, so these writes change the copy that is returned and not the
  // caller's record.
  Level* l101 = record.GetLevel(101);
  l101->BestScore = 900;
  l101->BestCombo = 40;
  l101->BestHitRate = 0.95f;
  // The five hit counts all differ, so a merge that mixed up two of them would fail.
  l101->BestHitPerfect = 30;
  l101->BestHitGreat = 5;
  l101->BestHitGood = 3;
  l101->BestHitOk = 2;
  l101->BestHitMiss = 1;
  l101->Stars = 3;
  l101->IsPerfect = true;
  // A new level has true here, so only false can show that the stored value was carried over.
  l101->IsScoreSynced = false;
  l101->IsWasOpened = true;
  l101->IsPresentUnlocking = true;
  // 102 is the last level of stage 3, so this opens stage 4 as well.
  record.UnlockLevel(*record.GetLevel(102));
  record.GetLevel(102)->BestScore = 500;
  record.GetLevel(102)->Stars = 1;
  record.GetStage(3)->IsPresentUnlocking = true;
  return record;
}

// Checks that the merge matches levels and songs by id and not by position, field by field for
// level 101.
TEST_F(SaveGameTest, CatalogueUpdateInsertingALevelKeepsResultsById) {
  SaveGame record = PlayedRecord(NewRecord());
  record.GetSong(2)->isPerfect = true;
  record.GetSong(3)->is3Badges = true;

  // The update inserts level 110 between 101 and 102, drops level 203 and renames a song.
  GameDataContainer updated = StandardLayout();
  Level inserted;
  inserted.id = 110;
  inserted.SongId = 3;
  auto& normalLevels = updated.difficultyCollection[1].Stages[0].Levels;
  // Level 110 takes the second place and pushes 102 to the third. A merge by position would hand
  // the 500 points of 102 to 110.
  normalLevels.insert(normalLevels.begin() + 1, inserted);
  // Stage 6 held only level 203, so the stage stays in the layout with no levels.
  updated.difficultyCollection[2].Stages[1].Levels.clear();
  WriteLayout(updated);
  SongsDataContainer songs = StandardSongs();
  songs.Songs[1].Title = "Renamed";
  WriteSongs(songs);

  record.InitSaveGame();

  const Level* l101 = record.GetLevel(101);
  EXPECT_EQ(l101->BestScore, 900);
  EXPECT_EQ(l101->BestCombo, 40);
  EXPECT_FLOAT_EQ(l101->BestHitRate, 0.95f);
  EXPECT_EQ(l101->BestHitPerfect, 30);
  EXPECT_EQ(l101->BestHitGreat, 5);
  EXPECT_EQ(l101->BestHitGood, 3);
  EXPECT_EQ(l101->BestHitOk, 2);
  EXPECT_EQ(l101->BestHitMiss, 1);
  EXPECT_EQ(l101->Stars, 3);
  EXPECT_TRUE(l101->IsPerfect);
  EXPECT_FALSE(l101->IsScoreSynced);
  EXPECT_TRUE(l101->IsWasOpened);
  EXPECT_TRUE(l101->IsPresentUnlocking);
  EXPECT_TRUE(l101->IsUnlock);
  EXPECT_EQ(record.GetLevel(102)->BestScore, 500);
  EXPECT_TRUE(record.GetLevel(102)->IsUnlock);
  EXPECT_TRUE(record.GetStage(3)->IsPresentUnlocking);

  const Level* fresh = record.GetLevel(110);
  ASSERT_NE(fresh, nullptr);
  // A new level stays locked even between two unlocked ones; the merge does not work out unlocks
  // from the neighbours.
  EXPECT_FALSE(fresh->IsUnlock);
  EXPECT_EQ(fresh->BestScore, 0);
  EXPECT_TRUE(fresh->IsScoreSynced);
  EXPECT_EQ(record.GetLevel(203), nullptr);  // dropped with the packaged data

  // The title is the package's new one, while the flags below come from the record.
  EXPECT_EQ(*record.GetSong(2)->Title, "Renamed");
  EXPECT_TRUE(record.GetSong(2)->isPerfect);
  EXPECT_TRUE(record.GetSong(3)->is3Badges);
  EXPECT_FALSE(record.GetSong(1)->isPerfect);
}

// Results follow a level's id through the whole layout, so a change of stage does not lose them.
TEST_F(SaveGameTest, LevelMovedToAnotherStageKeepsItsResults) {
  SaveGame record = PlayedRecord(NewRecord());
  // Level 102 moves from stage 3 to the start of stage 4, and gets another song.
  GameDataContainer updated = StandardLayout();
  auto& stage3 = updated.difficultyCollection[1].Stages[0].Levels;
  // This is a copy, so it outlives the pop_back() below.
  Level moved = stage3.back();
  moved.SongId = 3;
  stage3.pop_back();
  auto& stage4 = updated.difficultyCollection[1].Stages[1].Levels;
  stage4.insert(stage4.begin(), moved);
  WriteLayout(updated);

  record.InitSaveGame();
  // Checked first because the reads below take whatever level is at the front of stage 4.
  ASSERT_EQ(record.GetStage(4)->Levels.front().id, 102);
  const Level& level = record.GetStage(4)->Levels.front();
  EXPECT_EQ(level.BestScore, 500);
  EXPECT_EQ(level.Stars, 1);
  EXPECT_TRUE(level.IsUnlock);
  EXPECT_EQ(level.SongId, 3);  // the layout's, not the stored one
  EXPECT_EQ(record.GetStage(3)->Levels.size(), 1u);
}

TEST_F(SaveGameTest, RepeatedPackagedIdsAreReportedAndEachCopyKeepsItsOwnResults) {
  SaveGame record = PlayedRecord(NewRecord());  // 101: 900, 102: 500
  // A broken update gives level 102's place the id 101 as well.
  GameDataContainer broken = StandardLayout();
  // Stage 3 now holds id 101 twice and id 102 nowhere, so the 500 points of 102 have no level to
  // go to in this merge.
  broken.difficultyCollection[1].Stages[0].Levels[1].id = 101;
  WriteLayout(broken);
  Engine::LogCapture log;
  record.InitSaveGame();
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                           "XmlData/GameData: level id 101 is used more than once"));
  EXPECT_EQ(record.GetStage(3)->Levels[0].BestScore, 900);
  EXPECT_EQ(record.GetStage(3)->Levels[1].BestScore, 0);  // not a copy of the first one's

  // A result on the second copy stays its own at the next launch.
  record.GetStage(3)->Levels[1].BestScore = 40;
  // Writing the record and reading it back stands for a restart: only what the stored text holds
  // can reach the next merge.
  std::optional<SaveGame> stored = Engine::XmlRead<SaveGame>(Engine::XmlWrite(record));
  ASSERT_TRUE(stored);
  stored->InitSaveGame();
  EXPECT_EQ(stored->GetStage(3)->Levels[0].BestScore, 900);
  // Both the record and the layout now hold 101 twice, so the id alone cannot tell the copies
  // apart: the first has to get 900 and the second 40.
  EXPECT_EQ(stored->GetStage(3)->Levels[1].BestScore, 40);
  // Once the layout is mended, level 102 has its own results back.
  WriteLayout(StandardLayout());
  stored = Engine::XmlRead<SaveGame>(Engine::XmlWrite(*stored));
  ASSERT_TRUE(stored);
  stored->InitSaveGame();
  EXPECT_EQ(stored->GetLevel(101)->BestScore, 900);
  // These results had no level in the broken layout, yet they came through two merges and two
  // trips through the stored text. The merge must not throw away results only because the package
  // lacks their id.
  EXPECT_EQ(stored->GetLevel(102)->BestScore, 500);
  EXPECT_EQ(stored->GetLevel(102)->Stars, 1);
}

// Each bad number is replaced on its own and reported, and the rest of the data stays usable.
TEST_F(SaveGameTest, BadPackagedNumbersAreReportedAndReplaced) {
  GameDataContainer layout = StandardLayout();
  layout.difficultyCollection[0].fallingTimeDots = -1;
  // Every ordered comparison with NaN is false, so a check such as "less than zero" alone would
  // let it through.
  layout.difficultyCollection[1].fallingTimeDots = std::numeric_limits<float>::quiet_NaN();
  layout.difficultyCollection[2].bonusStreak = 0;
  // Too many stars are cut to the maximum, 9 to 3, and not reset to 0.
  layout.difficultyCollection[2].Stages[0].Levels[0].Stars = 9;
  WriteLayout(layout);
  SongsDataContainer songs = StandardSongs();
  songs.Songs[0].NoteLongThreshold = std::numeric_limits<float>::quiet_NaN();
  songs.Songs[1].NoteLongThreshold = -0.5f;
  songs.Songs[2].GuitarVolume = std::numeric_limits<float>::infinity();
  WriteSongs(songs);

  // The numbers are checked while NewRecord() loads the packaged data, so the capture has to be
  // there first.
  Engine::LogCapture log;
  SaveGame record = NewRecord();
  EXPECT_FLOAT_EQ(record.GetDifficulty(DifficultyLevels::Easy)->fallingTimeDots, 1.3f);
  EXPECT_FLOAT_EQ(record.GetDifficulty(DifficultyLevels::Normal)->fallingTimeDots, 1.3f);
  EXPECT_EQ(record.GetDifficulty(DifficultyLevels::Hard)->bonusStreak, 5);
  EXPECT_EQ(record.GetLevel(201)->Stars, 3);
  EXPECT_FLOAT_EQ(record.GetSong(1)->NoteLongThreshold, 0.8f);
  EXPECT_FLOAT_EQ(record.GetSong(2)->NoteLongThreshold, 0.8f);
  // Zero is a valid threshold, so the check must refuse values below zero but not zero itself.
  EXPECT_FLOAT_EQ(record.GetSong(3)->NoteLongThreshold, 0);  // every note long: allowed
  EXPECT_FLOAT_EQ(record.GetSong(3)->GuitarVolume, 1);
  // A message names the resource, the item, the field and the refused value, so a content author
  // can find the entry. Some of the texts stop before the replacement value.
  for (const char* text :
       {"XmlData/GameData: difficulty Easy: fallingTimeDots -1 is out of range; 1.3 is used",
        "XmlData/GameData: difficulty Normal: fallingTimeDots NaN is out of range",
        "XmlData/GameData: difficulty Hard: bonusStreak 0 is out of range; 5 is used",
        "XmlData/GameData: level 201: Stars 9 is out of range; 3 is used",
        "XmlData/SongsData: song 1: NoteLongThreshold NaN is out of range; 0.8 is used",
        "XmlData/SongsData: song 2: NoteLongThreshold -0.5 is out of range",
        "XmlData/SongsData: song 3: GuitarVolume INF is out of range; 1 is used"})
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, text)) << text;
}

TEST_F(SaveGameTest, MergeWithoutStoredLayoutOrSongsCarriesNothingOver) {
  SaveGame record;
  Engine::LogCapture log;
  // Without a reset first, the record takes over the packaged data but unlocks nothing.
  record.InitSaveGame();
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "this.gameData == null"));
  ASSERT_TRUE(record.gameData);
  ASSERT_TRUE(record.songsData);
  // Unlocking the first levels is the work of ResetSaveGame(), so a new player's record needs that
  // call and not only the merge.
  EXPECT_EQ(record.GetLevel(1)->IsUnlock, false);
  EXPECT_EQ(record.songsData->Songs.size(), 3u);
}

TEST_F(SaveGameTest, MergeKeepsTheStoredDataWhenThePackagedDataCannotBeRead) {
  SaveGame record = PlayedRecord(NewRecord());
  // The layout is broken XML, while the songs file is well formed with the wrong root element.
  // Both must count as unreadable, and neither may wipe the stored data.
  harness.Assets().Write("XmlData/GameData.xml", "<GameData><broken");
  harness.Assets().Write("XmlData/SongsData.xml", "<Other/>");
  Engine::LogCapture log;
  record.InitSaveGame();
  EXPECT_EQ(record.GetLevel(101)->BestScore, 900);
  EXPECT_EQ(record.songsData->Songs.size(), 3u);
  // At least one error for each of the two resources.
  EXPECT_GE(log.Count(Engine::LogLevel::Error, "cannot be loaded"), 2);
}

TEST_F(SaveGameTest, UnlockLevelOpensItsStageAndTheNextAfterTheLastLevel) {
  SaveGame record = NewRecord();
  record.UnlockLevel(*record.GetLevel(102));  // last of stage 3: stage 4 opens
  EXPECT_TRUE(record.GetLevel(102)->IsUnlock);
  EXPECT_TRUE(record.GetStage(4)->IsUnlock);
  // Opening a stage does not unlock the levels in it.
  EXPECT_FALSE(record.GetLevel(103)->IsUnlock);

  // The last level of a difficulty opens its own stage only, never the next difficulty's.
  SaveGame locked;
  // Setting the layout directly skips the reset, so everything starts locked and each open stage
  // below is the work of UnlockLevel().
  locked.gameData = StandardLayout();
  locked.UnlockLevel(*locked.GetLevel(3));
  EXPECT_TRUE(locked.GetStage(2)->IsUnlock);
  // Level 3 is the last of Easy. Stage 3 is next in the layout but belongs to Normal, so it stays
  // locked, as does stage 1 before it.
  for (int id : {1, 3, 4, 5, 6}) EXPECT_FALSE(locked.GetStage(id)->IsUnlock) << id;

  // A level of another record is unlocked itself; this record's level of that id gets its stage.
  Level foreign;
  foreign.id = 201;
  locked.UnlockLevel(foreign);
  EXPECT_TRUE(foreign.IsUnlock);
  EXPECT_TRUE(locked.GetStage(5)->IsUnlock);
  // Only the level passed in is unlocked. To unlock a level of the record, pass the one that its
  // own lookup returns.
  EXPECT_FALSE(locked.GetLevel(201)->IsUnlock);

  record.UnlockAllLevels();
  for (int id : {1, 2, 3, 101, 102, 103, 201, 202, 203}) EXPECT_TRUE(record.GetLevel(id)->IsUnlock);
  for (int id = 1; id <= 6; ++id) EXPECT_TRUE(record.GetStage(id)->IsUnlock);
}

// The walk follows the layout's order and ignores locks: in a new record 103 is locked but is
// still the level after 102.
TEST_F(SaveGameTest, NextLevelWalksAcrossStagesAndDifficulties) {
  SaveGame record = NewRecord();
  struct Case {
    int from;
    // 203 ends the last difficulty and 999 is not in the layout, so both give none.
    int next;  // 0: none
  } cases[] = {{1, 2}, {2, 3}, {3, 101}, {102, 103}, {103, 201}, {203, 0}, {999, 0}};
  for (const Case& c : cases) {
    // The probe has nothing but an id, which shows that the walk finds its start by id and not by
    // address.
    Level probe;
    probe.id = c.from;
    const Level* next = record.GetNextLevel(probe);
    if (c.next == 0) {
      EXPECT_EQ(next, nullptr) << c.from;
    } else {
      ASSERT_NE(next, nullptr) << c.from;
      EXPECT_EQ(next->id, c.next) << c.from;
    }
  }
}

TEST_F(SaveGameTest, CurrentLevelForDifficultyInItsThreeOutcomes) {
  SaveGame record = NewRecord();
  record.UnlockLevel(*record.GetLevel(2));
  record.UnlockLevel(*record.GetLevel(3));
  record.GetLevel(1)->BestScore = 10;
  // A best score above zero marks a level as finished.
  record.GetLevel(3)->BestScore = 10;
  // Level 3 is the furthest unlocked but finished; level 2 is the furthest not finished.
  EXPECT_EQ(record.GetCurrentLevelForDifficulty(DifficultyLevels::Easy)->id, 2);

  record.GetLevel(2)->BestScore = 10;
  // With every unlocked level finished, the answer falls back to the furthest unlocked one, level
  // 3.
  EXPECT_EQ(record.GetCurrentLevelForDifficulty(DifficultyLevels::Easy)->id, 3);

  // Unlocked levels inside a locked stage are not counted.
  record.GetStage(2)->IsUnlock = false;
  // Levels 2 and 3 are still unlocked themselves, but their stage is closed, which leaves level 1.
  EXPECT_EQ(record.GetCurrentLevelForDifficulty(DifficultyLevels::Easy)->id, 1);

  for (Stage& stage : record.GetDifficulty(DifficultyLevels::Hard)->Stages)
    for (Level& level : stage.Levels) level.IsUnlock = false;
  EXPECT_EQ(record.GetCurrentLevelForDifficulty(DifficultyLevels::Hard), nullptr);

  SaveGame empty;
  // A record without a layout gives none, so callers have to check the result.
  EXPECT_EQ(empty.GetCurrentLevelForDifficulty(DifficultyLevels::Easy), nullptr);
}

TEST_F(SaveGameTest, TotalsCountEveryDifficulty) {
  SaveGame record = NewRecord();
  record.GetLevel(1)->BestScore = 1000;
  record.GetLevel(103)->BestScore = 2345;
  record.GetLevel(203)->BestScore = 9000;
  record.GetLevel(2)->Stars = 3;
  record.GetLevel(102)->Stars = 2;
  record.GetLevel(201)->Stars = 1;
  // 1000 + 2345 + 9000, one level from each difficulty.
  EXPECT_EQ(record.GetTotalScore(), 12345);
  // The badges are the stars added up: 3 + 2 + 1.
  EXPECT_EQ(record.GetTotalBadgesNo(), 6);

  // 2147483647 is the largest 32-bit int, so adding the other 12345 points would overflow.
  record.GetLevel(3)->BestScore = 2147483647;  // saturates rather than wrapping
  EXPECT_EQ(record.GetTotalScore(), 2147483647);
  EXPECT_EQ(SaveGame().GetTotalScore(), 0);
}

TEST_F(SaveGameTest, LookupsBySongStageAndLevel) {
  SongsDataContainer songs = StandardSongs();
  // Index 2 is song 3; song ids start at 1.
  songs.Songs[2].IsAvailableSoon = true;
  WriteSongs(songs);
  SaveGame record = NewRecord();

  Level probe;
  probe.id = 102;
  EXPECT_EQ(record.GetStage(probe)->id, 3);
  probe.id = 999;
  EXPECT_EQ(record.GetStage(probe), nullptr);
  // A level plays song id % 100, so song 3 in Hard is level 203, which is in stage 6.
  EXPECT_EQ(record.GetLevelWithSong(3, DifficultyLevels::Hard)->id, 203);
  EXPECT_EQ(record.GetStageWithSong(3, DifficultyLevels::Hard)->id, 6);
  EXPECT_EQ(record.GetLevelWithSong(9, DifficultyLevels::Easy), nullptr);
  EXPECT_EQ(record.GetStageWithSong(9, DifficultyLevels::Easy), nullptr);
  EXPECT_EQ(record.GetSong(7), nullptr);
  EXPECT_EQ(record.GetDifficulty(DifficultyLevels::Normal)->Stages.size(), 2u);

  // Level 2 plays song 2, which is not marked, so a single marked song is enough for the whole
  // stage.
  EXPECT_TRUE(record.GetIsStageAvailableSoon(*record.GetStage(2)));   // levels 2, 3: song 3
  EXPECT_FALSE(record.GetIsStageAvailableSoon(*record.GetStage(1)));  // song 1

  GameDataContainer onlyEasy;
  onlyEasy.difficultyCollection = {StandardLayout().difficultyCollection[0]};
  WriteLayout(onlyEasy);
  // The record is built from a package with Easy only. Lookups in a missing difficulty give null
  // instead of failing.
  SaveGame partial = NewRecord();
  EXPECT_EQ(partial.GetDifficulty(DifficultyLevels::Hard), nullptr);
  EXPECT_EQ(partial.GetLevelWithSong(1, DifficultyLevels::Hard), nullptr);
}

}  // namespace
}  // namespace ProgressTesting
