// Power-ups in a running song: the queue's layout, use by tap and by swipe, the game-time timers
// of slow time and double score, clear way at once, and clearing on a restart.
#include <gtest/gtest.h>

#include "engine/PointerEventData.h"
#include "engine/Time.h"
#include "gamescene/GameFixture.h"
#include "gamescene/powerups/PowerUpIcon.h"

namespace GameTesting {
namespace {

using P = GameModel::PowerUpType;

class PowerUpsTest : public GameFixture {
 protected:
  // The only note comes at 18 seconds of a 20-second track, which keeps the end of the song away
  // while the tests step through their timers.
  void Play() {
    WriteChart(1, {{18.0}});
    WriteTracks(1, 20.0);
    OpenLevel(1, DifficultyLevels::Easy);
    RunToSong();
  }
  // Index 0 is the icon in the ready slot and higher ones wait behind it. Indexes move down when
  // the front icon leaves, so the same index can then mean another icon.
  PowerUpIcon* Icon(std::size_t i) { return PowerUps().powerUpsQueue.at(i); }
  // Steps until `done` and returns the game time that passed.
  template <class F>
  float GameTimeUntil(F done, int maxFrames = 60 * 30) {
    float t = 0;
    // The condition is tested before each step, so one that already holds returns 0. The limit of
    // 60 * 30 = 1800 frames ends a wait that would not finish.
    for (int i = 0; i < maxFrames && !done(); ++i) {
      harness.Step();
      t += Engine::Time::DeltaTime();
    }
    // Fails the test when the frame limit ended the loop. It calls the condition once more, so
    // that must have no side effects.
    EXPECT_TRUE(done());
    return t;
  }
  void Tap(PowerUpIcon* icon) {
    Engine::PointerEventData data;
    // The click handler is called directly, without a raycast, so the helper has to respect
    // IsTappable itself.
    if (icon->IsTappable()) icon->powerUpButton->OnPointerClick(data);
  }
};

TEST_F(PowerUpsTest, ThreeEarnedInARowLineUpBehindTheReadySlot) {
  Play();
  const float top = PowerUps().topYPos;
  for (P p : {P::SlowTime, P::ClearWay, P::DoubleScore}) PowerUps().AddPowerUp(p);
  // Checked before any frame is stepped: the first waiting icon starts at x 0, and the next one a
  // margin to its left, at -45 on a big screen.
  EXPECT_EQ(Icon(1)->transform()->LocalPosition(), (Engine::Vector3{0, top, 0}));
  // 75 apart on a phone, 45 on a big screen such as the test's.
  const float margin = GameManager::Instance()->IsBigScreen() ? 45.0f : 75.0f;
  EXPECT_FLOAT_EQ(PowerUps().iconMargin, margin);
  EXPECT_EQ(Icon(2)->transform()->LocalPosition(), (Engine::Vector3{-margin, top, 0}));
  for (std::size_t i : {1u, 2u}) {
    EXPECT_EQ(Icon(i)->transform()->LocalScale(), PowerUpIcon::initScale);
    EXPECT_FALSE(Icon(i)->IsTappable());
  }
  EXPECT_TRUE(Icon(0)->IsTappable());
  StepSeconds(2);
  EXPECT_NEAR(Icon(0)->transform()->LocalPosition().y, 0, 0.01f);
  EXPECT_NEAR(Icon(0)->transform()->LocalScale().x, Icon(0)->targetScale.x, 0.01f);
  EXPECT_FLOAT_EQ(Icon(1)->iconImage->color.a, 0.5f);
  EXPECT_FLOAT_EQ(Icon(0)->iconImage->color.a, 1.0f);
}

TEST_F(PowerUpsTest, SlowTimeLastsSixSecondsOfGameTimeAndBlocksTheNextUntilHidden) {
  Play();
  PowerUps().AddPowerUp(P::SlowTime);
  PowerUps().AddPowerUp(P::DoubleScore);
  PowerUps().UsePowerUp();  // a swipe
  EXPECT_TRUE(PowerUps().isPowerUpActive);
  EXPECT_EQ(Model().usedPowerupsCount, 1);
  StepSeconds(1.5);
  EXPECT_FLOAT_EQ(controller->CurrentTimeScale(), GameModel::SLOWTIME_SPEED);
  // Neither a second swipe nor a tap on the waiting icon does anything meanwhile.
  PowerUps().UsePowerUp();
  Tap(Icon(1));
  EXPECT_EQ(Model().ScorePowerUpMultiplier(), 1);
  const float fillBefore = Icon(0)->iconImage->fillAmount;
  EXPECT_LT(fillBefore, 1.0f);

  // The use ends in two stages. powerUpIconInUse becomes null when the timer runs out, but
  // isPowerUpActive stays true until the icon is hidden, and a new use is refused until then.
  const float timer = GameTimeUntil([&] { return PowerUps().powerUpIconInUse == nullptr; });
  // The 1.5 seconds stepped earlier passed at slow speed, so they are scaled before being added:
  // at a speed of 0.5 they would count as 0.75. The wide tolerance leaves room for the change of
  // speed at the start, when game time ran faster.
  EXPECT_NEAR(timer + 1.5f * GameModel::SLOWTIME_SPEED, GameModel::SLOWTIME_DURATION, 0.35f);
  PowerUps().UsePowerUp();  // still hiding
  EXPECT_EQ(Model().ScorePowerUpMultiplier(), 1);
  const float hide = GameTimeUntil([&] { return !PowerUps().isPowerUpActive; });
  EXPECT_NEAR(hide, 0.5f, 0.05f);
  EXPECT_EQ(PowerUps().Queue(), (std::deque<P>{P::DoubleScore}));
  StepSeconds(1.5);  // back to normal speed after the transition
  EXPECT_FLOAT_EQ(controller->CurrentTimeScale(), 1.0f);
}

TEST_F(PowerUpsTest, DoubleScoreByTapForFiveSeconds) {
  Play();
  PowerUps().AddPowerUp(P::DoubleScore);
  Tap(Icon(0));
  EXPECT_EQ(Model().ScorePowerUpMultiplier(), 2);
  Tap(Icon(0));  // the tap target is off once used
  EXPECT_EQ(Model().usedPowerupsCount, 1);
  const float timer = GameTimeUntil([&] { return Model().ScorePowerUpMultiplier() == 1; });
  EXPECT_NEAR(timer, GameModel::DOUBLESCORE_DURATION, 0.05f);
}

// Clear way has no timer of its own, so the wait from use to inactive is just the half second of
// hiding. Afterwards the two waiting icons have each moved up one place.
TEST_F(PowerUpsTest, ClearWayActsAtOnceAndTheNextSlidesIn) {
  Play();
  for (P p : {P::ClearWay, P::SlowTime, P::DoubleScore}) PowerUps().AddPowerUp(p);
  StepSeconds(1);
  PowerUps().UsePowerUp();
  EXPECT_EQ(PowerUps().powerUpIconInUse, Icon(0));
  const float hide = GameTimeUntil([&] { return !PowerUps().isPowerUpActive; });
  EXPECT_NEAR(hide, 0.5f, 0.05f);
  EXPECT_EQ(PowerUps().Queue(), (std::deque<P>{P::SlowTime, P::DoubleScore}));
  StepSeconds(2);
  EXPECT_NEAR(Icon(0)->transform()->LocalPosition().y, 0, 0.01f);
  EXPECT_TRUE(Icon(0)->IsTappable());
  EXPECT_NEAR(Icon(1)->transform()->LocalPosition().x, 0, 0.01f);
  EXPECT_NEAR(Icon(1)->transform()->LocalPosition().y, PowerUps().topYPos, 0.01f);
}

TEST_F(PowerUpsTest, ClearingDuringSlowTimeRestoresTheSpeedAtOnce) {
  Play();
  PowerUps().AddPowerUp(P::SlowTime);
  PowerUps().AddPowerUp(P::ClearWay);
  PowerUps().UsePowerUp();
  StepSeconds(2);
  PowerUps().ClearPowerUps();
  EXPECT_FLOAT_EQ(controller->CurrentTimeScale(), 1.0f);
  EXPECT_TRUE(PowerUps().Queue().empty());
  EXPECT_FALSE(PowerUps().isPowerUpActive);
  // Longer than the six seconds that slow time lasts, so a timer or speed change left running by
  // the clearing would show in the last check.
  StepSeconds(7);
  EXPECT_FLOAT_EQ(controller->CurrentTimeScale(), 1.0f);
}

}  // namespace
}  // namespace GameTesting
