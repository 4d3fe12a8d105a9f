// The lane keys: bound keys press their lanes as pointers through the event system, the key that
// pressed a lane releases it, and the binding is a setting.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/UiFixture.h"
#include "gamescene/guitar/KeyboardLanes.h"
#include "support/Harness.h"

namespace {

using Engine::PlatformEvent;
using Engine::Vector2;
using Events = std::vector<std::string>;
using Zorvan::GuitarGame::Game::KeyboardLanes;

class LaneKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTest::Log().clear();
    canvas = UiTest::MakeCanvas();
  }
  Events Frame() {
    UiTest::Log().clear();
    h.Step();
    return UiTest::Log();
  }

  Support::Harness h;
  Engine::GameObject* canvas = nullptr;
};

TEST_F(LaneKeys, PressTheirLanesAsPointersAndTheKeyThatPressedALaneReleasesIt) {
  UiTest::Target("Lane0", canvas, {0, 0}, {100, 100})->AddComponent<UiTest::PressRecorder>();
  UiTest::Target("Lane1", canvas, {100, 0}, {100, 100})->AddComponent<UiTest::PressRecorder>();
  KeyboardLanes::SetLanePosition(0, [] { return std::optional<Vector2>(Vector2{50, 50}); });
  KeyboardLanes::SetLanePosition(1, [] { return std::optional<Vector2>(Vector2{150, 50}); });
  EXPECT_EQ(KeyboardLanes::BindingsText(), "D F J K L");
  int id0 = KeyboardLanes::POINTER_ID_BASE, id1 = id0 + 1;
  std::string s0 = "#" + std::to_string(id0), s1 = "#" + std::to_string(id1);

  h.Push(PlatformEvent::KeyDown(Engine::Key::D));
  h.Push(PlatformEvent::KeyDown(Engine::Key::F));
  EXPECT_EQ(Frame(), (Events{"Lane0.enter" + s0, "Lane0.down" + s0, "Lane1.enter" + s1, "Lane1.down" + s1}));
  h.Push(PlatformEvent::KeyUp(Engine::Key::D));
  EXPECT_EQ(Frame(), (Events{"Lane0.up" + s0, "Lane0.click" + s0, "Lane0.exit" + s0}));
  // A key of a lane without a position, or no lane key at all, presses nothing.
  h.Push(PlatformEvent::KeyDown(Engine::Key::J));
  h.Push(PlatformEvent::KeyDown(Engine::Key::Q));
  EXPECT_EQ(Frame(), Events{});

  // The binding is a setting.
  EXPECT_FALSE(KeyboardLanes::SetBindingsFromText("A Ö"));
  EXPECT_EQ(KeyboardLanes::BindingsText(), "D F J K L");
  ASSERT_TRUE(KeyboardLanes::SetBindingsFromText("a s"));
  h.Push(PlatformEvent::KeyUp(Engine::Key::F));
  h.Push(PlatformEvent::KeyDown(Engine::Key::S));
  // The key that pressed a lane releases it even after the binding moved on.
  EXPECT_EQ(Frame(), (Events{"Lane1.up" + s1, "Lane1.click" + s1, "Lane1.exit" + s1, "Lane1.enter" + s1,
                             "Lane1.down" + s1}));
}

}  // namespace
