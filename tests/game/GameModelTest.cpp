// The game model: its events and derived values, made for a level of a record.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "game/GameModel.h"
#include "savedata/ProgressFixture.h"

namespace ProgressTesting {
namespace {

using Game::GameModel;

// Gives each test a fresh record with the standard songs. The songs are written before NewRecord
// is called, and the guitar path expected further down comes from the names changed here, so that
// order matters.
class GameModelTest : public ProgressFixture {
 protected:
  GameModelTest() {
    SongsDataContainer songs = StandardSongs();
    // The guitar name differs from the plain audio name, so a model that returned one path for the
    // other would be noticed.
    for (Song& song : songs.Songs) song.GuitarAudioFileName = *song.AudioFileName + " guitar";
    WriteSongs(songs);
    record = NewRecord();
  }
  // The model gets a reference to a level inside the fixture's record and a pointer to the record,
  // so it must not outlive the fixture. The id has to exist, because the lookup result is
  // dereferenced without a check.
  GameModel Make(int levelId = 101) { return GameModel(*record.GetLevel(levelId), &record); }
  SaveGame& Progress() { return record; }

  SaveGame record;
};

TEST_F(GameModelTest, CreatedForALevel) {
  GameModel m = Make(102);
  EXPECT_EQ(m.LevelModel().id, 102);
  ASSERT_NE(m.SongModel(), nullptr);
  EXPECT_EQ(m.SongModel()->id, 2);
  EXPECT_EQ(m.MidiFilePath(), "Audio/Song2");
  EXPECT_EQ(m.AudioClipFilePath(), "Audio/Music/Song2");
  EXPECT_EQ(m.GuitarAudioClipFilePath(), "Audio/Music/Song2 guitar");
  EXPECT_EQ(m.GameState(), GameModel::GameStates::Pause);
  EXPECT_EQ(m.ScorePowerUpMultiplier(), 1);
  EXPECT_EQ(m.ScoreBonusMultiplier(), 0);  // 1 only once the controller starts the song
  EXPECT_EQ(m.BonusComboScore(), 0);
  // A member separate from the level's own id: making a model for level 102 leaves it at 0.
  EXPECT_EQ(m.levelId, 0);
  // The level is the progress record's own, so results land in it.
  EXPECT_EQ(&m.LevelModel(), Progress().GetLevel(102));
}

TEST_F(GameModelTest, EqualStateRaisesNothing) {
  GameModel m = Make();
  int raised = 0;
  m.OnGameStateChange.Add([&] { ++raised; });
  // A new model is already in Pause, so this sets the state it has. Of the two Run calls below,
  // the first alone changes anything, which gives a count of one.
  m.SetGameState(GameModel::GameStates::Pause);
  EXPECT_EQ(raised, 0);
  m.SetGameState(GameModel::GameStates::Run);
  m.SetGameState(GameModel::GameStates::Run);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(m.GameState(), GameModel::GameStates::Run);
}

TEST_F(GameModelTest, SettersRaiseTheirEventsAfterStoring) {
  GameModel m = Make();
  std::vector<std::string> seen;
  // The handlers read the value back from the model instead of receiving it, so "score 7" can
  // appear only if the setter stored the value before raising the event.
  m.OnScoreChange.Add([&] { seen.push_back("score " + std::to_string(m.Score())); });
  m.OnStreakChange.Add([&] { seen.push_back("streak " + std::to_string(m.StreakCount())); });
  m.OnScoreBonusChange.Add(
      [&] { seen.push_back("bonus " + std::to_string(m.ScoreBonusMultiplier())); });
  m.OnScoreBonusProgressChange.Add([&] { seen.push_back("bar"); });
  m.OnHitRateChange.Add([&] { seen.push_back("rate"); });
  m.SetScore(7);
  m.SetStreakCount(3);
  m.SetScoreBonusMultiplier(2);
  m.SetScoreBonusProgress(0.5f);
  m.SetHitRate(0.5f);
  m.SetStreakInRowMaxCount(9);  // counters without events
  m.SetMissHitCount(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"score 7", "streak 3", "bonus 2", "bar", "rate"}));
}

TEST_F(GameModelTest, HitRateAndBadges) {
  GameModel m = Make();
  m.SetHitGoodCount(5);
  // With a total of zero the rate must come out as 0 and not as the result of a division by zero.
  m.SetHitTotalCount(0);
  EXPECT_EQ(m.HitRate(), 0.0f);
  EXPECT_FALSE(m.IsPerfect());
  EXPECT_EQ(m.GetCurrentStarsNo(), 0);

  m.SetHitGoodCount(9);
  // The rate is derived from the counts: 9 good hits of 10 give 0.9, which is just enough for
  // three stars.
  m.SetHitTotalCount(10);
  EXPECT_FLOAT_EQ(m.HitRate(), 0.9f);
  EXPECT_EQ(m.GetCurrentStarsNo(), 3);

  // Pairs on both sides of each limit. The limits belong to the higher step: 0.7 gives one star,
  // 0.8 two and 0.9 three, while 0.8999 stays at two.
  const struct {
    float rate;
    int stars;
  } cases[] = {{0.0f, 0}, {0.69f, 0},   {0.7f, 1}, {0.79f, 1},
               {0.8f, 2}, {0.8999f, 2}, {0.9f, 3}, {1.0f, 3}};
  for (const auto& c : cases) {
    m.SetHitRate(c.rate);
    EXPECT_EQ(m.GetCurrentStarsNo(), c.stars) << c.rate;
  }

  m.SetHitRate(1.0f);
  EXPECT_TRUE(m.IsPerfect());
  // This is a float slightly below 1, so IsPerfect has to allow for rounding. At 0.999 the
  // difference is a real miss and no longer counts.
  m.SetHitRate(1.0f - 1e-7f);
  EXPECT_TRUE(m.IsPerfect());
  m.SetHitRate(0.999f);
  EXPECT_FALSE(m.IsPerfect());
}

TEST_F(GameModelTest, TrackTimeSetsTheProgress) {
  GameModel m = Make();
  // The length comes first because the progress is time divided by length: 90 / 180 = 0.5. The
  // handler is added afterwards, so it counts the time change alone.
  m.SetTrackLength(180.0f);
  int raised = 0;
  m.OnProgressChange.Add([&] { ++raised; });
  m.SetTrackTime(90.0);
  EXPECT_EQ(m.Progress(), 0.5f);
  EXPECT_EQ(raised, 1);
}

TEST_F(GameModelTest, DifficultySetsTheStreakBonusPoints) {
  GameModel m = Make();
  const std::pair<DifficultyLevels, int> cases[] = {
      {DifficultyLevels::Easy, 10}, {DifficultyLevels::Normal, 20}, {DifficultyLevels::Hard, 50}};
  for (auto [difficulty, points] : cases) {
    m.SetDifficultyLevel(difficulty);
    EXPECT_EQ(m.BonusComboScore(), points);
  }
}

// The event and the frame time are static and outlive the test. The handler refers to a local
// vector, so it must be removed before the test ends. The second value, 0.02, must not arrive,
// which shows that removing works.
TEST_F(GameModelTest, FrameTimeIsRaisedClassWide) {
  std::vector<float> seen;
  Engine::Subscription s = GameModel::OnDeltaTimeChange.Add([&](float v) { seen.push_back(v); });
  GameModel::SetDeltaTime(0.01f);
  EXPECT_EQ(GameModel::DeltaTime(), 0.01f);
  GameModel::OnDeltaTimeChange.Remove(s);
  GameModel::SetDeltaTime(0.02f);
  EXPECT_EQ(seen, std::vector<float>{0.01f});
}

}  // namespace
}  // namespace ProgressTesting
