// The stripes follow the game's speed in a running song: the fall time per cycle at full speed,
// slower in slow time, still while paused.
#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "gamescene/GameFixture.h"
#include "gamescene/scenery/StringPathAnimation.h"

namespace GameTesting {
namespace {

class StripesInGame : public GameFixture {
 protected:
  void SetUp() override {
    WriteChart(1, {{20.0, 0.1, 50}});
    WriteTracks(1, 30);
    OpenLevel(101, DifficultyLevels::Normal);
    auto* lane = Engine::GameObject::Create("Lane");
    Engine::GameObject::Create("Stripes", lane->transform());
    stripes = lane->AddComponent<StringPathAnimation>();
    RunToSong();
  }
  // Phase gained over `frames` frames, unwrapped.
  float Advance(int frames) {
    float gained = 0, last = stripes->time;
    for (int i = 0; i < frames; ++i) {
      harness.Step();
      gained += stripes->time >= last ? stripes->time - last : stripes->time + 1 - last;
      last = stripes->time;
    }
    return gained;
  }
  StringPathAnimation* stripes = nullptr;
};

TEST_F(StripesInGame, ScrollAtTheSpeedOfTheNotes) {
  const float fall = GameModel::FALLING_TIME_DOTS;
  const int frames = 60;  // one second
  EXPECT_NEAR(Advance(frames), 1.f / fall, 1e-3f);
  const float y = 8 - 17.41f * stripes->time;
  EXPECT_NEAR(harness.Find("Lane/Stripes")->transform()->LocalPosition().y, y, 1e-3f);

  controller->SetCurrentTimeScale(GameModel::SLOWTIME_SPEED);
  harness.Step();  // the new speed applies from the next frame
  EXPECT_NEAR(Advance(frames), GameModel::SLOWTIME_SPEED / fall, 1e-3f);
  controller->SetCurrentTimeScale(1);

  controller->PauseGame();
  harness.Step();
  EXPECT_EQ(Advance(frames), 0.f);
}

}  // namespace
}  // namespace GameTesting
