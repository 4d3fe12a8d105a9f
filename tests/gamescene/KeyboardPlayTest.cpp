// Desktop play: the lane keys press the lanes at their buttons as the camera shows them, and
// fingers and keys share the lanes.
#include "engine/InputInjection.h"
#include "gamescene/PlayfieldFixture.h"
#include "gamescene/guitar/KeyboardLanes.h"

namespace PlayfieldTesting {
namespace {

class KeyboardPlay : public PlayfieldFixture {
 protected:
  // The base constructor has already loaded the scene and stepped once, so the lanes are laid out
  // before their keys are switched on.
  KeyboardPlay() { Zorvan::GuitarGame::Game::KeyboardLanes::SetEnabled(true); }
};

TEST_F(KeyboardPlay, EachLaneHasItsButtonOnScreen) {
  for (int i = 0; i < LANE_COUNT; ++i) {
    SCOPED_TRACE(i);
    const std::optional<Engine::Vector2> at = Zorvan::GuitarGame::Game::KeyboardLanes::LanePosition(i);
    ASSERT_TRUE(at.has_value());
    EXPECT_GT(at->x, 0);
    EXPECT_LT(at->x, 540);
    EXPECT_GT(at->y, 0);
    if (i > 0) {
      EXPECT_GT(at->x, Zorvan::GuitarGame::Game::KeyboardLanes::LanePosition(i - 1)->x);
    }
  }
  // One past the last lane gives an empty optional instead of a position.
  EXPECT_FALSE(Zorvan::GuitarGame::Game::KeyboardLanes::LanePosition(LANE_COUNT).has_value());
}

TEST_F(KeyboardPlay, LaneKeysHoldAndReleaseTheirLanes) {
  const Engine::Key keys[] = {Engine::Key::D, Engine::Key::F, Engine::Key::J, Engine::Key::K,
                              Engine::Key::L};
  for (int i = 0; i < LANE_COUNT; ++i) {
    SCOPED_TRACE(i);
    // Injected input takes effect in the next step, so each key change is followed by one before
    // the lane is read.
    Engine::InputInjection::KeyDown(keys[i]);
    harness.Step();
    EXPECT_TRUE(Lane(i).IsBtnDown());
    EXPECT_EQ(touchMisses, i + 1);  // nothing on the lane yet
    Engine::InputInjection::KeyUp(keys[i]);
    harness.Step();
    EXPECT_FALSE(Lane(i).IsBtnDown());
  }
}

TEST_F(KeyboardPlay, KeyHitsTheNoteOfItsLaneAndHoldsALongNote) {
  // Both notes start at 5.0 - 1.3 = 3.7, so they are released 0.1 s early and reach the hit line
  // at 5.0, when F (lane 1) and K (lane 3) go down.
  Release(Single(1, 5.0f, 0), 3.6);
  Release(Long(3, 5.0f, 1.0f, 1), 3.6);
  Update(5.0);
  Engine::InputInjection::KeyDown(Engine::Key::F);
  Engine::InputInjection::KeyDown(Engine::Key::K);
  harness.Step();
  EXPECT_EQ(hits.size(), 2u);
  EXPECT_EQ(touchMisses, 0);
  double clock = 5.0;
  // Forty frames of 1/64 s take the clock to 5.625, inside the long note that ends at 6.0. After
  // the release, forty more pass that end at 6.25, and the ticks must stay at 2.
  for (int i = 0; i < 40; ++i) Update(clock += 1.0 / 64, 1.0f / 64);
  EXPECT_EQ(ticks, 2);
  Engine::InputInjection::KeyUp(Engine::Key::K);
  harness.Step();
  for (int i = 0; i < 40; ++i) Update(clock += 1.0 / 64, 1.0f / 64);
  EXPECT_EQ(ticks, 2);
}

TEST_F(KeyboardPlay, FingerSlidingAcrossLanesLeavesOneAndHoldsTheNext) {
  const Engine::Vector2 a = *guitar->LaneScreenPoint(1);
  const Engine::Vector2 b = *guitar->LaneScreenPoint(2);
  Engine::InputInjection::PointerDown(1, a);
  harness.Step();
  EXPECT_TRUE(Lane(1).IsBtnDown());
  // The same pointer id moves without lifting, so the step must release lane 1 and press lane 2 by
  // position alone.
  Engine::InputInjection::PointerMove(1, b);
  harness.Step();
  EXPECT_FALSE(Lane(1).IsBtnDown());
  EXPECT_TRUE(Lane(2).IsBtnDown());
  EXPECT_EQ(touchMisses, 1);  // only the press tried a hit
  Engine::InputInjection::PointerUp(1, b);
  harness.Step();
  EXPECT_FALSE(Lane(2).IsBtnDown());
}

TEST_F(KeyboardPlay, SwipeOverTheNeckIsReportedWhateverItsDirection) {
  int swipes = 0;
  guitar->OnSwipe = [&swipes] { ++swipes; };
  // Above the lanes' buttons the finger lands on the neck's swipe area.
  const Engine::Vector2 from = *guitar->LaneScreenPoint(2) + Engine::Vector2{0, 300};
  // One swipe goes up and one goes left; 30 frames, about 0.5 s, outlast each 0.2 s gesture.
  // Neither may count as a missed press.
  Engine::InputInjection::Swipe(from, from + Engine::Vector2{0, 150}, 0.2f);
  for (int i = 0; i < 30; ++i) harness.Step();
  Engine::InputInjection::Swipe(from, from + Engine::Vector2{-150, 0}, 0.2f);
  for (int i = 0; i < 30; ++i) harness.Step();
  EXPECT_EQ(swipes, 2);
  EXPECT_EQ(touchMisses, 0);
}

}  // namespace
}  // namespace PlayfieldTesting
