// The game controller's shakes reach the rig through the shake effect: how long and how far
// each miss moves it, by the multiplier it loses.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Time.h"
#include "gamescene/GameFixture.h"

namespace GameTesting {
namespace {

class ShakeTable : public GameFixture {
 protected:
  void SetUp() override {
    std::vector<ChartNote> chart;
    for (int i = 0; i < 12; ++i) chart.push_back({20.0 + 0.5 * i, 0.1, 50});
    WriteChart(1, chart);
    WriteTracks(1, 30);
    OpenLevel(101, DifficultyLevels::Normal);
    RunToSong();
  }
};

TEST_F(ShakeTable, MissesShakeTheRigByTheLostMultiplier) {
  const struct {
    int hits;  // multiplier = 1 + hits / 10
    float amount;
    int steps;  // the budget over 0.02 per step
  } cases[] = {{0, 0, 0}, {10, 0.1f, 11}, {20, 0.2f, 16}, {30, 0.25f, 18}, {40, 0.3f, 20}};
  Engine::Transform* rig = Shake().transform();
  const Engine::Vector3 rest = rig->LocalPosition();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hits);
    controller->StartNewGame();
    RunToSong();
    for (int i = 0; i < c.hits; ++i) guitar->OnHit(0.0);
    ASSERT_EQ(Model().ScoreBonusMultiplier(), 1 + c.hits / 10);
    guitar->OnNoteMissHit(0);
    int steps = 0;
    float farthest = 0;
    Engine::Vector3 last = rest;
    const double start = Engine::Time::GameTime();
    while (Shake().IsShaking() && Engine::Time::GameTime() - start < 3) {
      const Engine::Vector3 p = rig->LocalPosition();
      if (p != last) ++steps;
      last = p;
      farthest = std::max(farthest, (p - rest).Magnitude());
      harness.Step();
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_LE(farthest, c.amount + 1e-5f);
    if (c.steps > 0) {
      EXPECT_GT(farthest, 0.f);
    }
    EXPECT_EQ(rig->LocalPosition(), rest);
  }
}

}  // namespace
}  // namespace GameTesting
