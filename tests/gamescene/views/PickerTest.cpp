// The power-up picker: buttons of the unlocked power-ups centred 220 apart, colours from the
// model, toggles stored in the record and followed by the awards; the title placed under it.
#include <gtest/gtest.h>

#include "gamescene/GameFixture.h"
#include "gamescene/powerups/PowerUpsPicker.h"
#include "savedata/SerializationExtensions.h"

namespace GameTesting {
namespace {

using P = GameModel::PowerUpType;

// Fits the picker and the title into the shared rig instead of replacing its whole game view. Both
// go in just before StartCounterView, as its siblings, so the paths in the refs hold only while
// that object sits under CanvasTop.
std::string PickerRig() {
  const std::string top = "GameView/Canvas/CanvasTop/PowerUpsPicker/";
  auto button = [](const char* name) {
    return std::string("<object name=\"") + name +
           "\"><component type=\"RectTransform\"><sizeDelta>90 90</sizeDelta></component>"
           "<component type=\"Image\"/></object>";
  };
  const std::string picker =
      "<object name=\"PowerUpsPicker\"><component type=\"RectTransform\">"
      "<anchorMin>0.5 1</anchorMin><anchorMax>0.5 1</anchorMax><pivot>0.5 1</pivot>"
      "<sizeDelta>600 90</sizeDelta></component><component type=\"PowerUpsPicker\">"
      "<slowTimeBtn ref=\"" + top + "SlowTime\"/><clearWayBtn ref=\"" + top +
      "ClearWay\"/><doubleScoreBtn ref=\"" + top + "DoubleScore\"/></component>" +
      button("SlowTime") + button("ClearWay") + button("DoubleScore") + "</object>" +
      "<object name=\"Title\" active=\"false\"><component type=\"RectTransform\">"
      "<anchorMin>0.5 1</anchorMin><anchorMax>0.5 1</anchorMax><pivot>0.5 1</pivot>"
      "<sizeDelta>300 80</sizeDelta></component></object>";
  std::string rig = GAME_RIG;
  // 22 is the length of the opening Canvas tag that is searched for. Only the tag is replaced, by
  // itself plus two components, so the children of the canvas stay. A longer search text needs a
  // new count.
  rig.replace(rig.find("<object name=\"Canvas\">"), 22,
              "<object name=\"Canvas\"><component type=\"RectTransform\"/>"
              "<component type=\"Canvas\"/>");
  // Searched after the replacement above, because that shifts every later position in the string.
  const std::size_t at = rig.find("<object name=\"StartCounterView\">");
  return rig.substr(0, at) + picker + rig.substr(at);
}

class PickerTest : public GameFixture {
 protected:
  // The unlock flags are set before the model and the scene are made, so the picker sees them from
  // its first frame. A test may call this twice; each call loads the scene again, so pointers from
  // the earlier scene must not be kept.
  PowerUpsPicker& Open(bool slow, bool clear, bool twice) {
    Progress().isSlowTimeUnlocked = slow;
    Progress().isClearWayUnlocked = clear;
    Progress().isDoubleScoreUnlocked = twice;
    WriteChart(1, {{5.0}});
    WriteTracks(1, 6.0);
    Progress().currentdifficultyLevel = DifficultyLevels::Easy;
    Manager().InitGameModel(*Progress().GetLevel(1));
    harness.LoadScene(PickerRig(), "GameScene");
    controller = Engine::FindObjectOfType<GameController>();
    guitar = Engine::FindObjectOfType<GuitarController>();
    harness.Step();
    return *harness.Find("GameView/Canvas/CanvasTop/PowerUpsPicker")->GetComponent<PowerUpsPicker>();
  }
  Engine::GameObject* Button(const char* name) {
    return harness.Find(std::string("GameView/Canvas/CanvasTop/PowerUpsPicker/") + name);
  }
};

TEST_F(PickerTest, UnlockedButtonsAreCentredTwoHundredTwentyApart) {
  Open(false, true, false);
  EXPECT_FALSE(Button("SlowTime")->ActiveSelf());
  EXPECT_TRUE(Button("ClearWay")->ActiveSelf());
  EXPECT_FLOAT_EQ(Button("ClearWay")->transform()->LocalPosition().x, 0);

  Open(true, true, true);
  // Three buttons 220 apart span 440, so the outer ones lie at -220 and 220 and the middle one at
  // 0. A single button also lies at 0, as the first half shows.
  EXPECT_FLOAT_EQ(Button("SlowTime")->transform()->LocalPosition().x, -220);
  EXPECT_FLOAT_EQ(Button("ClearWay")->transform()->LocalPosition().x, 0);
  EXPECT_FLOAT_EQ(Button("DoubleScore")->transform()->LocalPosition().x, 220);
  // The title sits directly under the picker.
  Engine::Transform* picker = harness.Find("GameView/Canvas/CanvasTop/PowerUpsPicker")->transform();
  Engine::Transform* title = harness.Find("GameView/Canvas/CanvasTop/Title")->transform();
  // The expected offset is 90 + 80 = 170, from the picker and title heights written in PickerRig.
  // Changing either sizeDelta there means changing this line.
  EXPECT_FLOAT_EQ(title->LocalPosition().y, picker->LocalPosition().y - 90 * 1 - 80 * 1);
}

TEST_F(PickerTest, ATogglePersistsAndTheAwardsSkipThatPowerUp) {
  // Switched on before Open, so that the single toggle below turns clear way off.
  Progress().isSlowTimeOn = Progress().isClearWayOn = Progress().isDoubleScoreOn = true;
  PowerUpsPicker& picker = Open(true, true, true);
  picker.ClearWayToggle();
  EXPECT_FALSE(Model().IsClearWayAvailable());
  // Half alpha marks a power-up that is switched off, full alpha one that is on. No frame is
  // stepped after the toggle, so the colour must change within the call.
  EXPECT_FLOAT_EQ(Button("ClearWay")->GetComponent<Engine::UI::Image>()->color.a, 0.5f);
  EXPECT_FLOAT_EQ(Button("SlowTime")->GetComponent<Engine::UI::Image>()->color.a, 1.0f);
  const std::string stored = store.GetString(GameManager::SAVE_GAME_KEY).value_or("");
  EXPECT_NE(stored.find("<isClearWayOn>false</isClearWayOn>"), std::string::npos);

  RunToSong();
  // Enough streak calls for four awards. With clear way off, two power-ups remain, so four awards
  // go round twice and show both the skip and the return to the first one.
  for (int i = 0; i < 4 * GameModel::BONUS_STREAK; ++i) guitar->OnStreak(i % 12);
  EXPECT_EQ(PowerUps().Queue(), (std::deque<P>{P::SlowTime, P::DoubleScore, P::SlowTime,
                                                P::DoubleScore}));
}

}  // namespace
}  // namespace GameTesting
