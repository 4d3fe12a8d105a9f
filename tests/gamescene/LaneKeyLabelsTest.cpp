// The lane keys named on the hit buttons: the bound keys, on the buttons as the camera shows
// them, while the keyboard is in use (not after a finger, again after a lane key, never without
// keyboard lanes).
#include "engine/InputInjection.h"
#include "gamescene/guitar/KeyboardLanes.h"
#include "engine/RectTransform.h"
#include "gamescene/PlayfieldFixture.h"
#include "gamescene/guitar/LaneKeyLabels.h"

namespace PlayfieldTesting {
namespace {

constexpr const char* LABEL_TEMPLATE = R"(<template><object name="Label">
  <component type="RectTransform"><sizeDelta>36 28</sizeDelta></component>
  <component type="Image"/>
  <object name="Key"><component type="RectTransform"/><component type="Text"/></object>
</object></template>)";

class LaneKeyLabelsTest : public testing::Test {
 protected:
  void Open(bool keyboard, const char* binding = "D F J K L") {
    Zorvan::GuitarGame::Game::KeyboardLanes::SetEnabled(keyboard);
    ASSERT_TRUE(Zorvan::GuitarGame::Game::KeyboardLanes::SetBindingsFromText(binding));
    harness.Assets().Write("Prefabs/KeyLabel.template.xml", LABEL_TEMPLATE);
    harness.LoadScene(
        "<scene>" + PlayfieldScene() +
            R"(<object name="Canvas"><component type="RectTransform"/><component type="Canvas"/>
                             <object name="LaneKeys"><component type="RectTransform"/>
                               <component type="LaneKeyLabels"><labelTemplate res="Prefabs/KeyLabel"/></component>
                             </object></object></scene>)",
        "GameScene");
    harness.Step();
    guitar = Engine::FindObjectOfType<GuitarController>();
    labels = Engine::FindObjectOfType<LaneKeyLabels>();
  }
  // Which labels show, as their letters ("" for a hidden one).
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (int i = 0; i < labels->LabelCount(); ++i)
      shown.push_back(
          labels->Label(i)->gameObject()->ActiveInHierarchy() ? labels->LabelText(i)->text : "");
    return shown;
  }

  Support::Harness harness;
  GuitarController* guitar = nullptr;
  LaneKeyLabels* labels = nullptr;
};

TEST_F(LaneKeyLabelsTest, BoundKeysShowOnTheButtonsWhileTheKeyboardIsInUse) {
  Open(true);
  ASSERT_EQ(labels->LabelCount(), LANE_COUNT);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"D", "F", "J", "K", "L"}));
  for (int i = 0; i < LANE_COUNT; ++i) {
    SCOPED_TRACE(i);
    // On the button, where the key presses the lane.
    const Engine::Vector3 at = labels->Label(i)->transform()->Position();
    const Engine::Vector2 button = *guitar->LaneScreenPoint(i);
    EXPECT_NEAR(at.x, button.x, 0.5f);
    EXPECT_NEAR(at.y, button.y, 0.5f);
  }

  // A finger (or the mouse) plays: the keys go; a lane key brings them back, another key does not.
  Engine::InputInjection::TapAt(*guitar->LaneScreenPoint(2), 1);
  harness.Step(2);
  EXPECT_FALSE(labels->KeyboardInUse());
  EXPECT_EQ(Shown(), std::vector<std::string>(LANE_COUNT, ""));
  Engine::InputInjection::KeyPress(Engine::Key::Space);
  harness.Step(2);
  EXPECT_FALSE(labels->KeyboardInUse());
  Engine::InputInjection::KeyPress(Engine::Key::K);
  harness.Step(2);
  EXPECT_TRUE(labels->KeyboardInUse());
  EXPECT_EQ(Shown()[3], "K");
}

TEST_F(LaneKeyLabelsTest, LabelsNameTheBindingAndFollowTheButtonsWhenTheScreenChanges) {
  Open(true, "A S D F G");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "S", "D", "F", "G"}));
  Engine::PlatformEvent resize;
  resize.type = Engine::PlatformEvent::Type::Resize;
  resize.width = 1366;
  resize.height = 768;
  harness.Runtime().PushEvent(resize);
  harness.Step();
  const Engine::Vector2 button = *guitar->LaneScreenPoint(0);
  EXPECT_NEAR(labels->Label(0)->transform()->Position().x, button.x, 0.5f);
  EXPECT_GT(button.x, 400.f);  // the neck now stands in the middle of a wide screen
}

TEST_F(LaneKeyLabelsTest, NoLabelsWhereTheLanesHaveNoKeys) {
  Open(false);
  EXPECT_FALSE(labels->KeyboardInUse());
  EXPECT_EQ(Shown(), std::vector<std::string>(LANE_COUNT, ""));
  Engine::InputInjection::KeyPress(Engine::Key::D);
  harness.Step(2);
  EXPECT_EQ(Shown(), std::vector<std::string>(LANE_COUNT, ""));
}

}  // namespace
}  // namespace PlayfieldTesting
