// The guitar and its lanes: layout, chords, the per-frame walk, the next note, clearing, the
// press window, misses and draw orders.
#include <cmath>

#include "app/GameManager.h"
#include "engine/BoxCollider2D.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "gamescene/PlayfieldFixture.h"
#include "gamescene/guitar/HitPanelButton.h"

namespace PlayfieldTesting {
namespace {

using Guitar = PlayfieldFixture;

// The lanes, the neck and the swipe area are checked as separate widths. The lanes span 8 units in
// total, and a big screen adds 6 units to the swipe area alone.
TEST_F(Guitar, LaysTheLanesOutSideBySideCentredOnTheGuitar) {
  ASSERT_EQ(guitar->LaneCount(), LANE_COUNT);
  // A big screen widens the swipe area beyond the lanes, not the neck.
  const float extra = Zorvan::GuitarGame::GameManager::Instance()->IsBigScreen() ? 6 : 0;
  EXPECT_FLOAT_EQ(guitar->Width(), LANE_COUNT * LANE_WIDTH + extra);
  for (int i = 0; i < LANE_COUNT; ++i) {
    EXPECT_EQ(Lane(i).StringId(), i);
    const Engine::Vector3 p = Lane(i).transform()->LocalPosition();
    // Local x is the lane's centre: half a lane in from the left edge, which lies at -4 because
    // the 8 units are centred on zero.
    EXPECT_NEAR(p.x, LANE_WIDTH * i + LANE_WIDTH / 2 - LANE_COUNT * LANE_WIDTH / 2, 1e-5);
    EXPECT_FLOAT_EQ(p.y, 3);
  }
  // The neck is one unit wider than the lanes, 8 + 1 = 9, and leaves out `extra`.
  EXPECT_FLOAT_EQ(harness.Find("Guitar/Background")->transform()->LocalScale().x, 9);
  EXPECT_FLOAT_EQ(harness.Find("Guitar/BgBar")->transform()->LocalScale().x, 9);
  EXPECT_FLOAT_EQ(harness.Find("Guitar/SwipeArea")->GetComponent<Engine::BoxCollider2D>()->Size().x,
                  8 + extra);
}

// A phone: 540 pixels at 400 dpi are 3.4 cm.
class GuitarOnAPhone : public PlayfieldFixture {
 protected:
  // Static because its result is passed to the base constructor, before this fixture's own members
  // exist.
  static Engine::EngineConfig Phone() {
    Engine::EngineConfig config;
    config.screenDpi = 400;
    return config;
  }
  GuitarOnAPhone() : PlayfieldFixture(Phone()) {}
};

TEST_F(GuitarOnAPhone, SwipeAreaIsAsWideAsTheLanesAndTheNeckOneMore) {
  ASSERT_FALSE(Zorvan::GuitarGame::GameManager::Instance()->IsBigScreen());
  EXPECT_FLOAT_EQ(guitar->Width(), 8);
  EXPECT_FLOAT_EQ(harness.Find("Guitar/SwipeArea")->GetComponent<Engine::BoxCollider2D>()->Size().x,
                  8);
  EXPECT_FLOAT_EQ(harness.Find("Guitar/Background")->transform()->LocalScale().x, 9);
}

TEST_F(Guitar, ShotEffectFollowsTheEffectsSettingWhileTheBoltsAlwaysPlay) {
  auto* shot = Lane(0).FXShot()->GetComponent<Engine::ParticleSystem>();
  ASSERT_NE(shot, nullptr);
  // The flag is static, so it holds for all lanes at once and outlives this test, which ends with
  // it set to true.
  StringController::isFXOn = false;
  guitar->PlayShotFXAnimation();
  EXPECT_FALSE(shot->isPlaying());
  // Release takes the song clock at which the note is handed to its lane. These tests mostly use
  // EndTime - 1.4, here 2.0 - 1.4 = 0.6: the 1.3 s fall plus a lead of 0.1 s.
  Release(Single(0, 2.0f, 0), 0.6);
  Update(2.0);
  Lane(0).PointerDown();
  EXPECT_TRUE(Lane(0).ElectricityBolt()->ActiveSelf());
  StringController::isFXOn = true;
  guitar->PlayShotFXAnimation();
  EXPECT_TRUE(shot->isPlaying());
}

TEST_F(Guitar, ChordOfThreeGivesThreeViewsAndOneStreakAfterTheThirdPart) {
  Chord& chord = ChordOn({0, 2, 4}, 5.0f, 7);
  Release(chord, 3.6);
  ASSERT_EQ(guitar->NoteControllerList().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(View(i)->CurrentVisualTime(), 3.6f);
    // Parts 0, 1 and 2 of the chord went to lanes 0, 2 and 4, hence the doubled index.
    EXPECT_EQ(View(i)->stringController(), &Lane(static_cast<int>(i) * 2));
  }
  Update(4.95);
  Lane(0).PointerDown();
  Lane(2).PointerDown();
  // Two of three parts are hit, so the streak has to wait for the last one.
  EXPECT_TRUE(streaks.empty());
  Update(5.02);
  Lane(4).PointerDown();
  ASSERT_EQ(hits.size(), 3u);
  // A hit reports EndTime minus the song clock, so early is positive (5.0 - 4.95 = 0.05) and late
  // is negative (5.0 - 5.02 = -0.02).
  EXPECT_NEAR(hits[0], 0.05, 1e-6);
  EXPECT_NEAR(hits[1], 0.05, 1e-6);
  EXPECT_NEAR(hits[2], -0.02, 1e-6);
  EXPECT_EQ(streaks, std::vector<int>{7});
  EXPECT_TRUE(guitar->NoteControllerList().empty());
  EXPECT_EQ(ActiveViews(), 0);
}

TEST_F(Guitar, ViewRemovingItselfDuringTheWalkSkipsNone) {
  Release(Single(0, 5.0f, 0), 1.0);
  Release(Single(1, 2.0f, 1), 1.0);  // ends its life at 3.05
  Release(Single(2, 6.0f, 2), 1.0);
  // This single update passes both the miss margin and the end of life of the middle note, so its
  // view leaves the list while the list is being walked.
  Update(3.1, 0.5f);
  ASSERT_EQ(guitar->NoteControllerList().size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    // The visual clock adds the second argument, 1.0 + 0.5 = 1.5, while the song clock is set to
    // 3.1. A view skipped by the walk would still read 1.0.
    EXPECT_FLOAT_EQ(View(i)->CurrentVisualTime(), 1.5f);
    EXPECT_DOUBLE_EQ(View(i)->CurrentTime(), 3.1);
  }
  EXPECT_EQ(misses, std::vector<int>{1});
}

TEST_F(Guitar, NextNoteIndex) {
  EXPECT_EQ(guitar->GetNextNoteIndex(), -1);
  Release(Single(0, 2.0f, 4), 0.6);
  EXPECT_EQ(guitar->GetNextNoteIndex(), 4);
  Update(2.06);  // missed, still falling
  EXPECT_EQ(misses, std::vector<int>{4});
  // The missed note's view is still in play, but it no longer counts as a next note, so the answer
  // is -1 as for an empty guitar.
  EXPECT_EQ(guitar->GetNextNoteIndex(), -1);
  Release(Single(1, 3.0f, 5), 2.06);
  EXPECT_EQ(guitar->GetNextNoteIndex(), 5);
}

TEST_F(Guitar, ClearDuringAHoldLeavesNoViewAndNoEffect) {
  Release(Long(1, 5.0f, 2.0f, 0), 3.6);
  Release(Single(2, 5.5f, 1), 4.1);
  Update(5.0);
  Lane(1).PointerDown();
  // The lane is not released, so the clear below happens in the middle of the hold, which runs
  // from 5.0 to 7.0.
  Update(5.2);
  ASSERT_EQ(hits.size(), 1u);
  ASSERT_TRUE(Lane(1).ElectricityBoltLoop()->ActiveSelf());
  ASSERT_TRUE(Lane(1).ElectricityBolt()->ActiveSelf());

  guitar->ClearGuitar();
  EXPECT_TRUE(guitar->NoteControllerList().empty());
  EXPECT_EQ(ActiveViews(), 0);
  for (int i = 0; i < LANE_COUNT; ++i) {
    // Each lane keeps two queues, and both have to be emptied or a cleared note could still be
    // reached.
    EXPECT_TRUE(Lane(i).NoteQueue().empty());
    EXPECT_TRUE(Lane(i).AllNoteQueue().empty());
    EXPECT_FALSE(Lane(i).ElectricityBolt()->ActiveSelf());
    EXPECT_FALSE(Lane(i).ElectricityBoltRed()->ActiveSelf());
    EXPECT_FALSE(Lane(i).ElectricityBoltLoop()->ActiveSelf());
  }
  for (Engine::GameObject* idle : pool->PooledList(1)) EXPECT_FALSE(idle->ActiveSelf());
  // Nothing of the old song reports any more.
  Update(9.0);
  // Clock 9.0 lies past the end of the hold and past the miss margin of the second note at 5.5, so
  // a leftover of either would have reported by now.
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(misses.empty());
}

struct PressCase {
  double offset;  // song clock of the latest update minus EndTime
  bool accepted;
};

TEST_F(Guitar, PressWindowIsMeasuredAgainstTheLatestUpdate) {
  // The early edge is inclusive: 0.30 s before EndTime is accepted, 0.31 s is not. The late case
  // stays below 0.05 s, where the note becomes a miss.
  const PressCase cases[] = {{-0.31, false}, {-0.30, true}, {0.0, true}, {0.04, true}};
  int index = 0;
  for (const PressCase& c : cases) {
    SCOPED_TRACE(c.offset);
    // Ends lie 5 s apart (10, 15, 20, 25), so a case is over before the next note is released on
    // the same lane.
    const float end = 10.0f + 5.0f * static_cast<float>(index);
    Release(Single(3, end, index), end - 1.4);
    Update(static_cast<double>(end) + c.offset);
    // The recorders are shared by all cases, so they are reset just before the press under test.
    hits.clear();
    touchMisses = 0;
    Lane(3).PointerDown();
    Lane(3).PointerUp();
    if (c.accepted) {
      ASSERT_EQ(hits.size(), 1u);
      EXPECT_NEAR(hits[0], -c.offset, 1e-6);
      EXPECT_EQ(touchMisses, 0);
    } else {
      EXPECT_TRUE(hits.empty());
      EXPECT_EQ(touchMisses, 1);
      // Still the head, and hittable later.
      Update(static_cast<double>(end) - 0.1);
      // The refused press must leave the note in the queue. At 0.1 s before EndTime it is inside
      // the window and the same note is hit.
      Lane(3).PointerDown();
      Lane(3).PointerUp();
      EXPECT_EQ(hits.size(), 1u);
    }
    ++index;
  }
}

TEST_F(Guitar, PressOnAnEmptyLaneIsATouchMissThatStillTintsTheButton) {
  Lane(2).PointerDown();
  EXPECT_EQ(touchMisses, 1);
  EXPECT_TRUE(Lane(2).ElectricityBoltRed()->ActiveSelf());
  // The pressed state lasts until PointerUp, whether or not a note was hit.
  EXPECT_TRUE(Lane(2).btnView->IsDown());
  EXPECT_EQ(
      harness.Find("Guitar/String2/Button")->GetComponent<Engine::SpriteRenderer>()->GetColor(),
      HitPanelButton::downColor);
  Lane(2).PointerUp();
  EXPECT_FALSE(Lane(2).btnView->IsDown());
}

TEST_F(Guitar, MissedChordReportsOneMissAndAMissedNoteCannotBeHit) {
  Chord& chord = ChordOn({1, 2, 3}, 4.0f, 3);
  Release(chord, 2.6);
  Update(4.049);
  EXPECT_TRUE(misses.empty());
  Update(4.0501);  // the margin is the single-precision 0.05
  // Three parts pass the margin in the same update, yet the chord's index is reported once.
  EXPECT_EQ(misses, std::vector<int>{3});
  Lane(2).PointerDown();
  EXPECT_TRUE(hits.empty());
  // The view in lane 2 is still falling, but a press there now counts as one on an empty lane.
  EXPECT_EQ(touchMisses, 1);
  Update(6.0);
  EXPECT_EQ(misses, std::vector<int>{3});
  EXPECT_TRUE(guitar->NoteControllerList().empty());
}

TEST_F(Guitar, HitNoteNeverReportsAMiss) {
  Release(Single(0, 2.0f, 0), 0.6);
  Update(2.0);
  Lane(0).PointerDown();
  // 2.1 is past the miss margin (2.05) and 4.0 past the end of a missed note's life (3.05), so
  // both moments are covered.
  Update(2.1);
  Update(4.0);
  EXPECT_TRUE(misses.empty());
  EXPECT_EQ(streaks, std::vector<int>{0});
}

TEST_F(Guitar, OnePressHitsOnlyTheFirstOfTwoCloseNotes) {
  Release(Single(4, 2.0f, 0), 0.6);
  Release(Single(4, 2.1f, 1), 0.7);
  Update(2.0);
  Lane(4).PointerDown();
  EXPECT_EQ(hits.size(), 1u);
  // The second note was 0.1 s early and so inside the press window too. It stays next because a
  // press is spent on the head of the queue.
  EXPECT_EQ(guitar->GetNextNoteIndex(), 1);
}

TEST_F(Guitar, DrawOrdersRunDownTo10ThenRestartAt1000) {
  NoteController* view = pool->PooledList(0).front()->GetComponent<NoteController>();
  Engine::SpriteRenderer* icon = view->SpriteIcon();
  std::vector<int> orders;
  // 999 down to 10 takes 990 notes, the next gets 1000 and the one after 999, so 992 rounds cover
  // the whole cycle and the restart.
  for (int i = 0; i < 992; ++i) {
    Lane(0).AddNoteToQueue(view);
    orders.push_back(icon->SortingOrder());
  }
  EXPECT_EQ(orders[0], 999);
  EXPECT_EQ(orders[1], 998);
  EXPECT_EQ(orders[989], 10);
  EXPECT_EQ(orders[990], 1000);
  EXPECT_EQ(orders[991], 999);
  Lane(0).ClearNotes();
  Lane(0).AddNoteToQueue(view);
  // Clearing the lane also resets the counter, so a new song starts at 999 again.
  EXPECT_EQ(icon->SortingOrder(), 999);
  Lane(0).ClearNotes();
}

TEST_F(Guitar, NoteFallsOnItsVisualClockAndStopsBelowTheHitLine) {
  Release(Single(0, 5.0f, 0), 3.6);  // exactly StartTime - 0.1
  NoteController* view = View(0);
  Update(3.6, 0);
  // With a visual step of 0 the note stays at its starting height, 10.
  EXPECT_NEAR(view->transform()->LocalPosition().y, 10, 1e-4);
  Update(4.9, 1.3f);
  // After 1.3 s on the visual clock it has fallen 17.41 units, from 10 to -7.41, while the song
  // clock is still 0.1 s short of EndTime.
  EXPECT_NEAR(view->transform()->LocalPosition().y, -7.41, 1e-4);
  Lane(0).PointerDown();  // too late? no: 0.1 s early by the song clock
  ASSERT_EQ(hits.size(), 1u);
}

TEST_F(Guitar, MissedNoteStopsAtItsTargetAndIsRemovedAfterTheExtraFall) {
  Release(Single(0, 5.0f, 0), 3.6);
  NoteController* view = View(0);
  Update(4.9, 1.3f);
  Update(5.9, 1.0f);
  // The speed stays 17.41 / 1.3, about 13.39 units a second, so one more second brings it to about
  // -20.80.
  EXPECT_NEAR(view->transform()->LocalPosition().y, -7.41 - 17.41 / 1.3, 1e-3);
  Update(6.049, 0.149f);
  // Another 0.149 s at that speed would add about 2 units, so an unchanged height shows that the
  // fall has stopped.
  EXPECT_NEAR(view->transform()->LocalPosition().y, -20.80, 0.01);
  EXPECT_EQ(guitar->NoteControllerList().size(), 1u);
  // Removal follows the song clock: EndTime 5.0 plus 1.0 for the extra fall plus the 0.05 margin
  // gives 6.05.
  Update(6.0501, 0.0011f);
  EXPECT_TRUE(guitar->NoteControllerList().empty());
  EXPECT_FALSE(view->gameObject()->ActiveSelf());
}

TEST_F(Guitar, BonusFlagSwapsThePictureAndTheEffectWhileFalling) {
  NoteSingle& note = Single(1, 5.0f, 0);
  Release(note, 3.6);
  NoteController* view = View(0);
  EXPECT_EQ(view->StrikeBonusFx(), nullptr);
  note.SetIsBonus(true);
  // The effect is fetched when the flag turns on and hangs under the view, so it moves along with
  // the falling note.
  Engine::GameObject* fx = view->StrikeBonusFx();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->transform()->Parent(), view->transform());
  note.SetIsBonus(false);
  EXPECT_EQ(view->StrikeBonusFx(), nullptr);
  EXPECT_FALSE(fx->ActiveSelf());

  note.SetIsBonus(true);
  Update(5.0);
  Lane(1).PointerDown();  // recycled with its effect
  NoteSingle& next = Single(1, 7.0f, 1);
  Release(next, 5.6);
  // The pool hands out the same object again, which makes the next check meaningful: a bonus
  // effect left from the first note would show on this plain one.
  ASSERT_EQ(View(0)->gameObject(), view->gameObject());
  EXPECT_EQ(view->StrikeBonusFx(), nullptr);
}

TEST_F(Guitar, ClearWayHitsEveryHittableNoteWithOffsetZero) {
  Release(Single(0, 5.0f, 0), 3.6);
  Release(Single(0, 5.5f, 1), 4.1);
  Release(Single(3, 6.0f, 2), 4.6);
  Update(4.6);
  guitar->HitAllVisibleNotes();
  // The notes are really 0.4, 0.9 and 1.4 s early, beyond the press window, so neither that window
  // nor the true offset applies here.
  EXPECT_EQ(hits, (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(streaks, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(guitar->NoteControllerList().empty());
  EXPECT_TRUE(Lane(0).NoteQueue().empty());
  EXPECT_TRUE(Lane(0).AllNoteQueue().empty());
}

}  // namespace
}  // namespace PlayfieldTesting
