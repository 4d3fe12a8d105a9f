// Held notes and slides: ticks while held, release, misses, the tail, and slide ends.
#include "engine/LineRenderer.h"
#include "gamescene/PlayfieldFixture.h"

namespace PlayfieldTesting {
namespace {

using HeldNotes = PlayfieldFixture;

// 1/64 s frames add up exactly, so the quarter-second ticks fall on known frames.
constexpr float DT = 1.0f / 64;

TEST_F(HeldNotes, KthTickComesWhenTheHeldTimeReachesAQuarterSecondTimesK) {
  Release(Long(2, 5.0f, 2.0f, 0), 3.6);
  Update(5.0, DT);
  Lane(2).PointerDown();
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_TRUE(Lane(2).ElectricityBoltLoop()->ActiveSelf());
  auto* view = static_cast<NoteLongController*>(View(0));
  EXPECT_TRUE(view->IsHide());
  EXPECT_FLOAT_EQ(view->Line()->WidthMultiplier(), 4);
  EXPECT_TRUE(view->ElectricFX()->ActiveSelf());

  double clock = 5.0;
  Update(clock += DT, DT);  // arms the timer
  std::vector<int> tickFrames;
  for (int frame = 1; frame <= 16 * 5; ++frame) {
    const int before = ticks;
    Update(clock += DT, DT);
    if (ticks != before) tickFrames.push_back(frame);
  }
  EXPECT_EQ(tickFrames, (std::vector<int>{16, 32, 48, 64, 80}));
  Lane(2).PointerUp();
  EXPECT_TRUE(view->IsNoteBroken());
  for (int frame = 0; frame < 64; ++frame) Update(clock += DT, DT);
  EXPECT_EQ(ticks, 5);
  EXPECT_TRUE(misses.empty());
}

TEST_F(HeldNotes, HoldingOnPastTheTailKeepsTickingUntilTheEndOfLife) {
  Release(Long(0, 5.0f, 0.5f, 0), 3.6);
  Update(5.0, DT);
  Lane(0).PointerDown();
  double clock = 5.0;
  // End of life at 5 + 0.5 + 0.05 + 1: 1.55 s after the hit.
  while (!guitar->NoteControllerList().empty()) Update(clock += DT, DT);
  EXPECT_NEAR(clock, 6.55, DT);
  EXPECT_EQ(ticks, 6);  // (1.55 - one arming frame) / 0.25
}

TEST_F(HeldNotes, ReleaseATenthAfterTheHitEarnsNoTickAndFadesTheTail) {
  Release(Long(1, 5.0f, 1.5f, 0), 3.6);
  Update(5.0, DT);
  Lane(1).PointerDown();
  auto* view = static_cast<NoteLongController*>(View(0));
  double clock = 5.0;
  for (int i = 0; i < 6; ++i) Update(clock += DT, DT);  // about 0.1 s
  Lane(1).PointerUp();
  EXPECT_TRUE(view->IsPathHide());
  EXPECT_FALSE(Lane(1).ElectricityBoltLoop()->ActiveSelf());
  EXPECT_FALSE(view->ElectricFX()->ActiveSelf());
  harness.Step(6);  // 0.1 s of fading
  EXPECT_GT(view->TailOpacity(), 0);
  EXPECT_LT(view->TailOpacity(), 1);
  harness.Step(6);
  EXPECT_FLOAT_EQ(view->TailOpacity(), 0);
  for (int i = 0; i < 60; ++i) Update(clock += DT, DT);
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(misses.empty());
  EXPECT_EQ(hits.size(), 1u);
}

TEST_F(HeldNotes, NeverHitIsMissedOnceAndItsTailFades) {
  NoteLong& note = Long(3, 5.0f, 1.0f, 8);
  Release(note, 3.6);
  auto* view = static_cast<NoteLongController*>(View(0));
  Lane(3).PointerDown();  // far too early: a touch miss, nothing else
  Lane(3).PointerUp();    // lifting before it arrives does nothing to it
  EXPECT_FALSE(view->IsNoteBroken());
  EXPECT_FALSE(view->IsPathHide());
  Update(5.04);
  EXPECT_TRUE(misses.empty());
  Update(5.0501);
  Update(5.5);
  EXPECT_EQ(misses, std::vector<int>{8});
  EXPECT_TRUE(view->IsPathHide());
  Update(7.0);
  EXPECT_EQ(misses.size(), 1u);
  Update(7.0501);
  EXPECT_TRUE(guitar->NoteControllerList().empty());
}

TEST_F(HeldNotes, TailIsAsLongAsTheFallOfItsLength) {
  Release(Long(0, 5.0f, 0.65f, 0), 3.6);
  auto* view = static_cast<NoteLongController*>(View(0));
  EXPECT_NEAR(view->TailHeight(), 0.65 * 17.41 / 1.3, 1e-4);
  EXPECT_NEAR(view->TargetPosition().y, -7.41 - 17.41 / 1.3 * 0.65, 1e-4);
  EXPECT_FLOAT_EQ(view->Line()->WidthMultiplier(), 2);
  // The head crosses the hit line 0.1 s ahead of EndTime.
  Update(4.9, 1.3f);
  EXPECT_NEAR(view->transform()->LocalPosition().y, -7.41, 1e-4);
}

TEST_F(HeldNotes, TailIsDrawnOnlyBelowTheTopOfThePathAndKeepsItsLean) {
  // A 1.5 s hold is longer than a whole fall: its tail (20.09) would reach past the top of the
  // path even while its head is on the hit line.
  const float length = 1.5f;
  const float tail = length * 17.41f / 1.3f;
  NoteLong& straight = Long(0, 5.0f, length, 0);
  NoteJumpStart& right = Make<NoteJumpStart>(1, 5.0f, 1, length);
  right.jumpDirection = NoteJumpStart::JumpDirection::Right;
  NoteJumpStart& left = Make<NoteJumpStart>(3, 5.0f, 2, length);
  left.jumpDirection = NoteJumpStart::JumpDirection::Left;
  for (Note* note : std::vector<Note*>{&straight, &right, &left}) Release(*note, 3.6);
  const float leans[] = {0, 2, -2};
  struct Moment {
    double clock;
    float dt;
    float shown;  // the part of the tail below the top of the path
  };
  // Released at the top: nothing shown; then as much as the head has fallen; on the hit line
  // one whole fall; once the head is low enough, the whole tail.
  const float speed = (17.41f + tail) / (1.3f + length);
  for (const Moment& m : {Moment{3.6, 0, 0}, Moment{4.25, 0.65f, 0.65f * speed},
                          Moment{4.9, 0.65f, 17.41f}, Moment{5.3, 0.4f, tail}}) {
    if (m.dt > 0) Update(m.clock, m.dt);
    for (size_t i = 0; i < 3; ++i) {
      auto* view = static_cast<NoteLongController*>(View(i));
      SCOPED_TRACE(testing::Message() << "view " << i << " at " << m.clock);
      EXPECT_NEAR(view->TailHeight(), tail, 1e-3);
      EXPECT_NEAR(view->VisibleTailHeight(), m.shown, 1e-3);
      EXPECT_NEAR(view->Line()->GetPosition(0).y, m.shown, 1e-3);
      EXPECT_NEAR(view->Line()->GetPosition(0).x, leans[i] * m.shown / tail, 1e-4);
      // The electric effect runs along the part that is drawn.
      EXPECT_NEAR(view->ElectricFX()->transform()->LocalPosition().y, m.shown / 2, 1e-3);
    }
  }
}

TEST_F(HeldNotes, SlideReachingAJumpEndEarlyHitsItWithThatOffset) {
  NoteJumpStart& start = Make<NoteJumpStart>(1, 4.5f, 0, 0.3f);
  start.jumpDirection = NoteJumpStart::JumpDirection::Right;
  Release(start, 3.1);
  Release(Make<NoteJumpEnd>(2, 5.0f, 1), 3.6);
  Update(4.5);
  Lane(1).PointerDown();
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_FALSE(Lane(1).ElectricityBoltLoop()->ActiveSelf());  // a slide start is no held note
  Update(4.6);
  Update(4.7);
  // The finger leaves lane 1 and arrives on lane 2.
  Lane(1).PointerExit();
  Lane(2).PointerEnter();
  EXPECT_EQ(hits.size(), 1u);  // no hit attempt on arrival
  Update(4.8);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_NEAR(hits[1], 0.2, 1e-6);
  EXPECT_EQ(streaks, (std::vector<int>{0, 1}));
  // A second press finds the hit jump end still at the head: a touch miss.
  Lane(2).PointerDown();
  EXPECT_EQ(touchMisses, 1);
  Update(5.0501);
  EXPECT_TRUE(misses.empty());
}

TEST_F(HeldNotes, JumpEndNeverTouchedIsMissedAndRemovedAtOnce) {
  Release(Make<NoteJumpEnd>(4, 5.0f, 2), 3.6);
  NoteController* view = View(0);
  Update(4.9);
  EXPECT_TRUE(view->IsHide());
  Update(5.0501);
  EXPECT_EQ(misses, std::vector<int>{2});
  EXPECT_TRUE(guitar->NoteControllerList().empty());
}

TEST_F(HeldNotes, RestingFingerScoresTheJumpEndAtAboutThreeTenths) {
  Lane(0).PointerDown();  // rests on the lane before anything arrives
  touchMisses = 0;
  Release(Make<NoteJumpEnd>(0, 5.0f, 0), 3.6);
  double clock = 3.6;
  while (hits.empty() && clock < 6) Update(clock += DT, DT);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_LE(hits[0], 0.3);
  EXPECT_GT(hits[0], 0.3 - DT);
}

// A released held note lingers in the unfinished queue until its end of life: neither a tap hit
// on the same lane meanwhile nor the lingering note itself may swallow the next hold's release.
TEST_F(HeldNotes, ReleaseEndsTheHoldAfterATapFollowedAnEarlierHold) {
  Release(Long(0, 2.0f, 1.0f, 0), 0.6);
  Release(Single(0, 3.0f, 1), 1.6);
  Release(Long(0, 3.6f, 1.0f, 2), 2.2);
  double clock = 2.0;
  Update(clock, DT);
  Lane(0).PointerDown();
  while (clock < 2.2) Update(clock += DT, DT);
  Lane(0).PointerUp();
  while (clock < 3.0) Update(clock += DT, DT);
  Lane(0).PointerDown();
  Lane(0).PointerUp();
  while (clock < 3.6) Update(clock += DT, DT);
  Lane(0).PointerDown();
  ASSERT_EQ(hits.size(), 3u);
  while (clock < 3.8) Update(clock += DT, DT);
  const int ticksAtRelease = ticks;
  Lane(0).PointerUp();
  auto* second = static_cast<NoteLongController*>(guitar->NoteControllerList().back());
  EXPECT_EQ(second->noteModel()->Index(), 2);
  EXPECT_TRUE(second->IsNoteBroken());
  while (clock < 5.0) Update(clock += DT, DT);
  EXPECT_EQ(ticks, ticksAtRelease);
  EXPECT_TRUE(misses.empty());
}

TEST_F(HeldNotes, ClearWayDuringAHoldLeavesTheHeldNoteRunning) {
  Release(Long(0, 5.0f, 2.0f, 0), 3.6);
  Release(Single(0, 5.6f, 1), 4.2);
  Update(5.0);
  Lane(0).PointerDown();
  guitar->HitAllVisibleNotes();
  EXPECT_EQ(hits.size(), 2u);
  ASSERT_EQ(guitar->NoteControllerList().size(), 1u);
  auto* held = static_cast<NoteLongController*>(View(0));
  EXPECT_FALSE(held->IsNoteBroken());
  double clock = 5.0;
  for (int i = 0; i < 40; ++i) Update(clock += DT, DT);
  EXPECT_EQ(ticks, 2);
  // The release still reaches the held note.
  Lane(0).PointerUp();
  EXPECT_TRUE(held->IsNoteBroken());
}

}  // namespace
}  // namespace PlayfieldTesting
