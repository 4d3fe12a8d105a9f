// The progress update after a song: best runs, badges, song flags, totals and their events,
// score reports and the unlocking of the next level.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "game/GameModel.h"
#include "game/GameProgressUpdate.h"
#include "game/ProgressTotals.h"
#include "game/ScoreReporter.h"
#include "savedata/ProgressFixture.h"

namespace ProgressTesting {
namespace {

using Game::GameModel;
using Game::GameProgressUpdate;
using Game::ProgressTotals;

// Answers as a signed-in service would and remembers the reports in order.
class FakeSocial : public Game::ScoreReporter {
 public:
  // Tests switch this off to play without a signed-in player.
  bool loggedIn = true;
  // One line per report in order of arrival: "best" with a level id, "total" with a score, "score"
  // with a score and a board id. The tests compare the whole list, so an extra report fails as
  // well.
  std::vector<std::string> calls;
  bool IsLoggedIn() const override { return loggedIn; }
  void ReportBestScoreForLevel(Level& level) override {
    calls.push_back("best " + std::to_string(level.id));
  }
  void ReportTotalScore(int score) override { calls.push_back("total " + std::to_string(score)); }
  void ReportScore(int score, std::string_view id) override {
    calls.push_back("score " + std::to_string(score) + " " + std::string(id));
  }
};

// Songs 1 to 5; each difficulty has a two-level stage and a three-level stage.
GameDataContainer UpdateLayout() {
  // Level ids differ by 100 between difficulties at the same position, so 2, 102 and 202 are the
  // same place on Easy, Normal and Hard. Stage ids run from 1 to 6 across the three. The tests on
  // unlocking rely on both.
  GameDataContainer layout;
  layout.difficultyCollection = {
      MakeDifficulty(DifficultyLevels::Easy, {{1, {1, 2}}, {2, {3, 4, 5}}}),
      MakeDifficulty(DifficultyLevels::Normal, {{3, {101, 102}}, {4, {103, 104, 105}}}),
      MakeDifficulty(DifficultyLevels::Hard, {{5, {201, 202}}, {6, {203, 204, 205}}}),
  };
  return layout;
}

// Holds a live record, a fake service and a log of the totals' events. Tests build a finished game
// with Game, run the update through Apply, then look at the record, social.calls and events.
class ProgressUpdateTest : public ProgressFixture {
 protected:
  ProgressUpdateTest() {
    // The layout and the songs are written before NewRecord, and the tests then look up the ids of
    // this layout and the board names set below in that record.
    WriteLayout(UpdateLayout());
    SongsDataContainer songs = StandardSongs(5);
    for (Song& s : songs.Songs) s.GoogleGamesId = "board" + std::to_string(s.id);
    WriteSongs(songs);
    owned = NewRecord();
    record = &owned;
    // The subscriptions are stored in the order of Events(), and the destructor pairs them up
    // again by index.
    for (auto& [event, name] : Events()) subs.push_back(event->Add(Recorder(name)));
  }
  // The events are static and the recorders hold this fixture's address. A recorder left behind
  // would write into a destroyed fixture when a later test raises the event.
  ~ProgressUpdateTest() override {
    auto followed = Events();
    for (std::size_t i = 0; i < subs.size(); ++i) followed[i].first->Remove(subs[i]);
  }

  // The order of this list matters only in that it must be the same at each call. The order in
  // which events arrive is decided by the update, not here.
  static std::vector<std::pair<Engine::Event<int>*, std::string>> Events() {
    return {{&ProgressTotals::OnTotalScoreThousandsChange, "thousands"},
            {&ProgressTotals::OnTotalBadgesChange, "badges"},
            {&ProgressTotals::OnCompleteSongChange, "complete"},
            {&ProgressTotals::OnCompleteSong3BadgesChange, "3badges"},
            {&ProgressTotals::OnCompleteSongHardChange, "hard"},
            {&ProgressTotals::OnCompleteSongPerfectChange, "perfect"}};
  }

  // The name is captured by value because the function returned here outlives the parameter.
  std::function<void(int)> Recorder(std::string name) {
    return [this, name](int v) { events.push_back(name + " " + std::to_string(v)); };
  }

  // A finished game on a level of the live record.
  std::unique_ptr<GameModel> Game(int levelId, DifficultyLevels d, int score, float hitRate) {
    Level* level = record->GetLevel(levelId);
    // This reports a wrong id but does not stop the test, and the next line dereferences the
    // pointer, so pass ids that the layout has.
    EXPECT_NE(level, nullptr);
    auto model = std::make_unique<GameModel>(*level, record);
    model->SetDifficultyLevel(d);
    model->SetScore(score);
    model->SetHitRate(hitRate);
    model->SetStreakInRowMaxCount(7);
    // The five counts from here on all differ, so an update that stored one in place of another
    // would be caught by the 4, 3, 2, 1, 5 comparison.
    model->SetHitQualityPerfectCount(4);
    model->SetHitQualityGreatCount(3);
    model->SetHitQualityGoodCount(2);
    model->SetHitQualityOkCount(1);
    model->SetMissHitCount(5);
    return model;
  }

  void Apply(GameModel& model) { GameProgressUpdate::Apply(*record, model, &social); }

  // Collects the ids in layout order, so that the lock state before and after an update can be
  // compared as a whole.
  std::vector<int> UnlockedIds() const {
    std::vector<int> ids;
    for (const Difficulty& d : record->gameData->difficultyCollection)
      for (const Stage& s : d.Stages)
        for (const Level& l : s.Levels)
          if (l.IsUnlock) ids.push_back(l.id);
    return ids;
  }
  std::vector<int> UnlockedStages() const {
    std::vector<int> ids;
    for (const Difficulty& d : record->gameData->difficultyCollection)
      for (const Stage& s : d.Stages)
        if (s.IsUnlock) ids.push_back(s.id);
    return ids;
  }

  SaveGame owned;
  SaveGame* record = nullptr;
  FakeSocial social;
  std::vector<std::string> events;
  std::vector<Engine::Subscription> subs;
};

TEST_F(ProgressUpdateTest, NewBestStoresTheRunReportsItAndRaisesTheTotalsInOrder) {
  // Together with the new 2345 this makes a total of 12345, the number expected in the report.
  record->GetLevel(3)->BestScore = 10000;  // another level's best counts in the total
  auto game = Game(1, DifficultyLevels::Easy, 2345, 1.0f);
  // Starts before the update, because the warnings checked at the end are logged while it runs.
  Engine::LogCapture log;
  Apply(*game);

  const Level& l = *record->GetLevel(1);
  EXPECT_EQ(l.BestScore, 2345);
  EXPECT_EQ(l.BestCombo, 7);
  EXPECT_FLOAT_EQ(l.BestHitRate, 1.0f);
  EXPECT_EQ(std::vector<int>({l.BestHitPerfect, l.BestHitGreat, l.BestHitGood, l.BestHitOk,
                              l.BestHitMiss}),
            std::vector<int>({4, 3, 2, 1, 5}));
  EXPECT_TRUE(l.IsPerfect);
  // A new best marks the level and the total as not yet synced. The fake only notes the reports,
  // so nothing sets the flags back.
  EXPECT_FALSE(l.IsScoreSynced);
  EXPECT_FALSE(record->isTotalScoreSynced);
  EXPECT_EQ(l.Stars, 3);
  EXPECT_TRUE(record->GetSong(1)->isPerfect);
  EXPECT_TRUE(record->GetSong(1)->is3Badges);

  // The level's best is reported before the total.
  EXPECT_EQ(social.calls, std::vector<std::string>({"best 1", "total 12345"}));
  // 12 345 points raise 12; the open Easy levels are counted before this game unlocks level 2.
  EXPECT_EQ(events, std::vector<std::string>({"thousands 12", "badges 3", "complete 1",
                                              "3badges 1", "hard 0", "perfect 1"}));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "GameProgress.songsData.Songs.Length: 5"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "songsPerfect: 1"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "songsWith3Badges: 1"));
  EXPECT_TRUE(record->GetLevel(2)->IsUnlock);
}

// The score has to be higher than the best, not equal. Otherwise this run would replace the combo
// of 40 with 7 and the hit rate of 0.95 with 0.75.
TEST_F(ProgressUpdateTest, ARunEqualToTheBestIsNoNewBest) {
  Level& l = *record->GetLevel(1);
  l.BestScore = 500;
  l.BestCombo = 40;
  l.BestHitRate = 0.95f;
  auto game = Game(1, DifficultyLevels::Easy, 500, 0.75f);
  Apply(*game);

  EXPECT_EQ(l.BestScore, 500);
  EXPECT_EQ(l.BestCombo, 40);
  EXPECT_FLOAT_EQ(l.BestHitRate, 0.95f);
  EXPECT_TRUE(l.IsScoreSynced);
  // A run that is no new best is still reported, as a plain score on the board of the level's
  // song.
  EXPECT_EQ(social.calls, std::vector<std::string>({"score 500 board1"}));
  // The 0.75 run earns one badge. The list starts with it, as no thousands event comes first when
  // the best score stays the same.
  EXPECT_EQ(events.front(), "badges 1");
}

TEST_F(ProgressUpdateTest, NoReportsWithoutASignedInPlayer) {
  social.loggedIn = false;
  auto best = Game(1, DifficultyLevels::Easy, 300, 0.8f);
  Apply(*best);
  // The lower score takes the other path, the plain report, so both kinds of report are shown to
  // stay silent.
  auto plain = Game(1, DifficultyLevels::Easy, 100, 0.8f);
  Apply(*plain);
  EXPECT_TRUE(social.calls.empty());
  GameProgressUpdate::Apply(*record, *plain, nullptr);  // no service at all
  EXPECT_EQ(record->GetLevel(1)->BestScore, 300);
}

TEST_F(ProgressUpdateTest, BadgeThresholdsOpenTheNextLevelByTheSongsRule) {
  struct Case {
    int levelId;
    float hitRate;
    int badges;
    bool opensNext;
  };
  // Level 3 opens its successor with one badge, but level 4 does not with two and needs three. The
  // runs share one record and one score, so the later runs on a level are no new best, and the
  // level after them must open all the same.
  const Case cases[] = {
      {3, 0.69f, 0, false}, {3, 0.7f, 1, true},  {3, 0.75f, 1, true}, {4, 0.85f, 2, false},
      {4, 0.8999f, 2, false}, {4, 0.9f, 3, true}, {2, 0.7f, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.levelId) + " rate " + std::to_string(c.hitRate));
    EXPECT_EQ(GameProgressUpdate::BadgesFor(c.hitRate), c.badges);
    Level* next = record->GetNextLevel(*record->GetLevel(c.levelId));
    ASSERT_NE(next, nullptr);
    // Cases share the record, so the lock left by an earlier case has to be put back before each
    // run.
    next->IsUnlock = false;
    auto game = Game(c.levelId, DifficultyLevels::Easy, 100, c.hitRate);
    Apply(*game);
    EXPECT_EQ(next->IsUnlock, c.opensNext);
  }
}

TEST_F(ProgressUpdateTest, StarsNeverFallButAHigherScoreReplacesTheHitRate) {
  Level& l = *record->GetLevel(1);
  auto first = Game(1, DifficultyLevels::Easy, 100, 0.95f);
  Apply(*first);
  ASSERT_EQ(l.Stars, 3);
  // A higher score with a lower hit rate. On its own 0.72 is worth one star, so the three stars
  // show that the earlier result was kept, while BestHitRate follows the run with the best score
  // and drops from 0.95.
  auto second = Game(1, DifficultyLevels::Easy, 200, 0.72f);
  Apply(*second);
  EXPECT_EQ(l.Stars, 3);
  EXPECT_EQ(l.BestScore, 200);
  EXPECT_FLOAT_EQ(l.BestHitRate, 0.72f);
  // The song's flags stay set after a worse run.
  EXPECT_TRUE(record->GetSong(1)->is3Badges);
}

TEST_F(ProgressUpdateTest, LastLevelOfANormalStageOpensTheNextStageAndEasyToo) {
  // Starts from the first stage, so that the move to index 1 below is visibly the work of the
  // update.
  record->currentStageIndex = 0;
  auto game = Game(102, DifficultyLevels::Normal, 100, 0.75f);  // song 2: one badge is enough
  Apply(*game);
  // Level 102 closes stage 3, so its successor is the first level of stage 4, and the stage has to
  // open along with it.
  EXPECT_TRUE(record->GetLevel(103)->IsUnlock);
  EXPECT_TRUE(record->GetStage(4)->IsUnlock);
  EXPECT_EQ(record->currentStageIndex, 1);
  // The same position on Easy (stage 2, first level), nothing on Hard.
  EXPECT_TRUE(record->GetLevel(3)->IsUnlock);
  EXPECT_TRUE(record->GetStage(2)->IsUnlock);
  // The difficulty above stays closed at the same position, 203, and at the position of the level
  // after 201 as well.
  EXPECT_FALSE(record->GetLevel(203)->IsUnlock);
  EXPECT_FALSE(record->GetLevel(202)->IsUnlock);
}

// Opening spreads downwards: Easy opens level 2 and leaves 102 on Normal closed, while Hard opens
// 202 and also 102. Level 2 is already open from the first run, so the second run shows its effect
// on Normal.
TEST_F(ProgressUpdateTest, EasyProgressOpensNothingElsewhereAndAHardOneOpensBoth) {
  auto easy = Game(1, DifficultyLevels::Easy, 100, 1.0f);
  Apply(*easy);
  EXPECT_TRUE(record->GetLevel(2)->IsUnlock);
  EXPECT_FALSE(record->GetLevel(102)->IsUnlock);
  auto hard = Game(201, DifficultyLevels::Hard, 100, 1.0f);
  Apply(*hard);
  EXPECT_TRUE(record->GetLevel(202)->IsUnlock);
  EXPECT_TRUE(record->GetLevel(102)->IsUnlock);
  EXPECT_EQ(record->currentStageIndex, 0);  // the next level lies in the same stage
}

// Level 205 has no successor. The run is a perfect one, so unchanged locks cannot be put down to
// too few badges.
TEST_F(ProgressUpdateTest, TheLastLevelChangesNoLock) {
  const std::vector<int> levelsBefore = UnlockedIds();
  const std::vector<int> stagesBefore = UnlockedStages();
  record->currentStageIndex = 1;
  auto game = Game(205, DifficultyLevels::Hard, 100, 1.0f);
  Apply(*game);
  EXPECT_EQ(UnlockedIds(), levelsBefore);
  EXPECT_EQ(UnlockedStages(), stagesBefore);
  EXPECT_EQ(record->currentStageIndex, 1);
}

TEST_F(ProgressUpdateTest, HardCountsOnlyUnlockedLevelsWithABestScore) {
  record->GetLevel(202)->BestScore = 50;  // locked: not counted
  // A rate of 0.5 earns no badge, so this run does not open level 202. Level 201 is then the one
  // that counts, giving "hard 1", where counting the locked level too would give 2.
  auto game = Game(201, DifficultyLevels::Hard, 100, 0.5f);
  Apply(*game);
  // Searches the list instead of comparing it, since the other events of this run do not matter
  // here.
  EXPECT_NE(std::find(events.begin(), events.end(), "hard 1"), events.end());
}

}  // namespace
}  // namespace ProgressTesting
