// Hit judgement and scoring, driven through the guitar's reports on a running song.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/Chord.h"
#include "game/ChordPartNote.h"
#include "game/NoteSingle.h"

namespace GameTesting {
namespace {

// A shake runs its first step at once, so its budget and amplitude have lost one step.
void ExpectShake(const ShakeEffect& shake, float time, float amount, float decrease) {
  EXPECT_FLOAT_EQ(shake.shakeTime, time - ShakeEffect::STEP_TIME);
  EXPECT_FLOAT_EQ(shake.shakeAmount, amount - decrease);
  EXPECT_FLOAT_EQ(shake.decreaseFactor, decrease);
}

class HitJudgement : public GameFixture {
 protected:
  // A Normal level whose twelve entries lie far ahead, so that nothing is released or missed
  // while a test reports to the controller.
  void SetUp() override {
    std::vector<ChartNote> chart;
    for (int i = 0; i < 12; ++i) chart.push_back({20.0 + 0.5 * i, 0.1, i % 2 ? 50 : 51});
    WriteChart(1, chart);
    WriteTracks(1, 30);
    OpenLevel(101, DifficultyLevels::Normal);
    RunToSong();
  }

  void Hits(int count, double offset = 0.0) {
    for (int i = 0; i < count; ++i) guitar->OnHit(offset);
  }
};

TEST_F(HitJudgement, QualityByOffset) {
  const struct {
    double offset;
    int points;
    const char* quality;
  } cases[] = {
      {0.2500001, 6, "ok"}, {0.25, 7, "good"},       {0.2000001, 7, "good"},
      {0.2, 8, "great"},    {0.1500001, 8, "great"}, {0.15, 10, "perfect"},
      {0.0, 10, "perfect"}, {-0.04, 10, "perfect"},
  };
  for (const auto& c : cases) {
    controller->StartNewGame();
    guitar->OnHit(c.offset);
    const GameModel& m = Model();
    SCOPED_TRACE(c.quality);
    EXPECT_EQ(m.Score(), c.points) << c.offset;
    const std::string q = c.quality;
    EXPECT_EQ(m.HitQualityOkCount(), q == "ok" ? 1 : 0);
    EXPECT_EQ(m.HitQualityGoodCount(), q == "good" ? 1 : 0);
    EXPECT_EQ(m.HitQualityGreatCount(), q == "great" ? 1 : 0);
    EXPECT_EQ(m.HitQualityPerfectCount(), q == "perfect" ? 1 : 0);
    EXPECT_EQ(m.HitGoodCount(), 1);
    EXPECT_FLOAT_EQ(m.HitRate(), 1.0f);
  }
}

TEST_F(HitJudgement, TenHitsRaiseTheMultiplierAndTheEleventhScoresDouble) {
  Hits(9);
  EXPECT_EQ(Model().ScoreBonusMultiplier(), 1);
  EXPECT_NEAR(Model().ScoreBonusProgress(), 0.9f, 1e-6f);
  Hits(1);
  EXPECT_EQ(Model().Score(), 100);
  EXPECT_EQ(Model().ScoreBonusMultiplier(), 2);
  EXPECT_EQ(Model().ScoreBonusProgress(), 0.0f);
  Hits(1);
  EXPECT_EQ(Model().Score(), 120);

  // 3, 4 and 5 after 20, 30 and 40 hits; at 5 the bar stays full.
  Hits(29);
  EXPECT_EQ(Model().ScoreBonusMultiplier(), 5);
  EXPECT_EQ(Model().ScoreBonusProgress(), 1.0f);
  Hits(3);
  EXPECT_EQ(Model().ScoreBonusMultiplier(), 5);
  EXPECT_EQ(Model().ScoreBonusProgress(), 1.0f);
}

TEST_F(HitJudgement, DoubleScoreAtTheHighestMultiplier) {
  Hits(40);
  ASSERT_EQ(Model().ScoreBonusMultiplier(), 5);
  controller->SetDoubleScorePowerUp(true);
  int before = Model().Score();
  guitar->OnHit(0.0);
  EXPECT_EQ(Model().Score() - before, 100);
  before = Model().Score();
  guitar->OnAddSlideScore();
  EXPECT_EQ(Model().Score() - before, 50);
  EXPECT_EQ(Model().HitGoodCount(), 41);  // a tick is no hit

  controller->SetDoubleScorePowerUp(false);
  before = Model().Score();
  guitar->OnHit(0.0);
  EXPECT_EQ(Model().Score() - before, 50);
}

TEST_F(HitJudgement, ChordOfThreeIsThreeHitsAndOneCompletion) {
  // The guitar reports every part's hit, and the chord's completion once, after the last part.
  Chord chord;
  for (int lane = 0; lane < 3; ++lane) {
    NoteSingle note;
    note.SetStringId(lane);
    chord.AddNote(std::make_unique<ChordPartNote>(chord, note));
  }
  chord.SetIndex(0);
  for (int part : {2, 0, 1}) {
    guitar->OnHit(0.0);
    chord.notesList[part]->Hit();
  }
  EXPECT_EQ(Model().HitGoodCount(), 3);
  EXPECT_EQ(Model().HitQualityPerfectCount(), 3);
  EXPECT_EQ(Model().Score(), 30);
  EXPECT_EQ(Model().StreakCount(), 1);
  EXPECT_EQ(Model().StreakBonusCount(), 1);
}

TEST_F(HitJudgement, MissShakesByTheLostMultiplier) {
  const struct {
    int hits;  // multiplier = 1 + hits / 10
    float time, amount, decrease;
  } cases[] = {{0, 0, 0, 0},
               {10, 0.2f, 0.1f, 0.005f},
               {20, 0.3f, 0.2f, 0.01f},
               {30, 0.35f, 0.25f, 0.01f},
               {40, 0.4f, 0.3f, 0.01f}};
  for (const auto& c : cases) {
    controller->StartNewGame();
    Shake().Shake(0, 0, 0);
    Hits(c.hits);
    guitar->OnNoteMissHit(0);
    SCOPED_TRACE(c.hits);
    if (c.time == 0) {
      EXPECT_EQ(Shake().shakeTime, 0.0f);  // no shake: the test's own stays
    } else {
      ExpectShake(Shake(), c.time, c.amount, c.decrease);
    }
    EXPECT_EQ(Model().ScoreBonusMultiplier(), 1);
  }
}

TEST_F(HitJudgement, EmptyLanePressAtMultiplierThree) {
  Hits(20);
  for (int i = 0; i < 3; ++i) guitar->OnStreak(i);
  ASSERT_EQ(Model().ScoreBonusMultiplier(), 3);
  ASSERT_EQ(Model().StreakCount(), 3);
  const int score = Model().Score();

  guitar->OnTouchMissHit();
  ExpectShake(Shake(), 0.3f, 0.2f, 0.01f);
  EXPECT_EQ(Model().StreakCount(), 0);
  EXPECT_EQ(Model().StreakBonusCount(), 0);
  EXPECT_EQ(Model().ScoreBonusMultiplier(), 1);
  EXPECT_EQ(Model().ScoreBonusProgress(), 0.0f);
  EXPECT_EQ(Model().MissHitCount(), 1);
  EXPECT_EQ(Model().HitTotalCount(), 21);
  EXPECT_FLOAT_EQ(Model().HitRate(), 20.0f / 21.0f);
  EXPECT_EQ(Model().Score(), score);
  // Nothing is live on the guitar, so the mark restarts from the next entry to release.
  EXPECT_EQ(controller->CurrenBonusNoteIndex(), 0 + GameModel::BONUS_STREAK - 1);
}

TEST_F(HitJudgement, MistakeSoundAtMostOnceInTheInterval) {
  StepSeconds(1.0);  // more than the interval since the start of game time
  guitar->OnNoteMissHit(0);
  const float first = controller->MistakeTime();
  EXPECT_GT(first, 0.0f);
  StepSeconds(0.5);
  guitar->OnNoteMissHit(1);
  EXPECT_EQ(controller->MistakeTime(), first);  // no second sound
  StepSeconds(0.25);
  guitar->OnTouchMissHit();
  EXPECT_NEAR(controller->MistakeTime(), first + 0.75f, 1e-3f);
  EXPECT_EQ(Model().MissHitCount(), 3);
}

TEST_F(HitJudgement, StreakBonusMovesTheMarkFromFourToNine) {
  GameModel::NoteList& notes = Model().Notes();
  ASSERT_EQ(controller->CurrenBonusNoteIndex(), 4);
  ASSERT_EQ(controller->BonusNote(), notes[4].get());
  EXPECT_TRUE(notes[4]->IsBonus());
  int leavingViewCalls = 0;
  notes[4]->OnBonusChange = [&] { ++leavingViewCalls; };

  for (int i = 0; i < 4; ++i) guitar->OnStreak(i);
  EXPECT_EQ(Model().Score(), 0);
  guitar->OnStreak(4);
  EXPECT_EQ(Model().Score(), 20);  // Normal's streak bonus, not multiplied
  EXPECT_EQ(Model().StreakCount(), 5);
  EXPECT_EQ(Model().StreakBonusCount(), 0);
  EXPECT_EQ(Model().StreakInRowMaxCount(), 5);
  ExpectShake(Shake(), 0.2f, 0.1f, 0.01f);
  EXPECT_EQ(controller->CurrenBonusNoteIndex(), 9);
  EXPECT_TRUE(notes[9]->IsBonus());
  EXPECT_FALSE(notes[4]->IsBonus());
  EXPECT_EQ(leavingViewCalls, 0);  // the leaving note keeps its look

  // A missed entry moves the mark on from the entry after it, telling the old mark's view.
  int markedViewCalls = 0;
  notes[9]->OnBonusChange = [&] { ++markedViewCalls; };
  guitar->OnNoteMissHit(5);
  EXPECT_EQ(controller->CurrenBonusNoteIndex(), 10);
  EXPECT_FALSE(notes[9]->IsBonus());
  EXPECT_EQ(markedViewCalls, 1);
  // Past the last entry nothing is marked.
  guitar->OnNoteMissHit(9);
  EXPECT_EQ(controller->BonusNote(), nullptr);
}

TEST_F(HitJudgement, PowerUpAwardsRotateOverTheAllowedOnes) {
  using P = GameModel::PowerUpType;
  const struct {
    bool slow, clear, twice;
    std::vector<P> awards;
  } cases[] = {
      {false, false, false, {}},
      {true, true, true, {P::SlowTime, P::ClearWay, P::DoubleScore, P::SlowTime}},
      {true, false, true, {P::SlowTime, P::DoubleScore, P::SlowTime, P::DoubleScore}},
      {false, true, false, {P::ClearWay, P::ClearWay, P::ClearWay, P::ClearWay}},
  };
  for (const auto& c : cases) {
    controller->StartNewGame();
    Model().SetIsSlowTimeAvailable(c.slow);
    Model().SetIsClearWayAvailable(c.clear);
    Model().SetIsDoubleScoreAvailable(c.twice);
    for (int i = 0; i < 20; ++i) guitar->OnStreak(i % 12);
    SCOPED_TRACE(testing::Message() << c.slow << c.clear << c.twice);
    EXPECT_EQ(Model().Score(), 4 * 20);  // the bonus points come without any power-up too
    EXPECT_EQ(std::vector<P>(PowerUps().Queue().begin(), PowerUps().Queue().end()), c.awards);
  }
}

TEST_F(HitJudgement, MissAndCompletionSetTheGuitarTrackVolume) {
  Engine::AudioSource& track = *controller->SourceGuitar();
  EXPECT_FLOAT_EQ(track.Volume(), GUITAR_VOLUME);
  guitar->OnTouchMissHit();
  EXPECT_FLOAT_EQ(track.Volume(), 0.01f);
  guitar->OnHit(0.0);  // a hit alone does not bring it back
  EXPECT_FLOAT_EQ(track.Volume(), 0.01f);
  guitar->OnStreak(0);
  EXPECT_FLOAT_EQ(track.Volume(), GUITAR_VOLUME);
}

// Four entries due together, six more later: the clear way hits the four.
class ClearWay : public GameFixture {
 protected:
  void SetUp() override {
    WriteChart(1, {{2.0, 0.1, 49},
                   {2.05, 0.1, 50},
                   {2.1, 0.1, 51},
                   {2.15, 0.1, 59},
                   {10.0},
                   {10.5},
                   {11.0},
                   {11.5},
                   {12.0},
                   {12.5}});
    WriteTracks(1, 20);
    OpenLevel(101, DifficultyLevels::Normal);
    RunToSong();
  }
};

TEST_F(ClearWay, MovesTheMarkByTheForcedCompletions) {
  RunToClock(1.9);
  ASSERT_EQ(guitar->LiveNotes().size(), 4u);
  ASSERT_EQ(controller->CurrenBonusNoteIndex(), 4);
  guitar->OnStreak(7);
  guitar->OnStreak(8);  // a streak of two from elsewhere
  ASSERT_EQ(Model().StreakCount(), 2);

  controller->UseClearWayPowerUp();
  EXPECT_TRUE(guitar->LiveNotes().empty());
  EXPECT_EQ(controller->MoveBonusNoteValue(), 4);
  EXPECT_EQ(controller->CurrenBonusNoteIndex(), 8);
  EXPECT_TRUE(Model().Notes()[8]->IsBonus());
  EXPECT_FALSE(Model().Notes()[4]->IsBonus());
  EXPECT_EQ(Model().StreakCount(), 2);
  EXPECT_EQ(Model().StreakBonusCount(), 2);
  EXPECT_EQ(Model().HitQualityPerfectCount(), 4);
  EXPECT_EQ(Model().Score(), 40);
  ExpectShake(Shake(), 0.5f, 0.4f, 0.01f);
  EXPECT_TRUE(controller->IsStreakBonusOn());
  // Completions count towards streaks again.
  guitar->OnStreak(9);
  EXPECT_EQ(Model().StreakCount(), 3);
}

}  // namespace
}  // namespace GameTesting
