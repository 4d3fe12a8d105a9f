// The result view's badge reveal: badges held before show at once, new ones one by one on real
// time, and a worse result still shows the best badges.
#include <gtest/gtest.h>

#include <string>

#include "gamescene/GameFixture.h"
#include "ui/BadgeView.h"

namespace GameTesting {
namespace {

std::string BadgeScene() {
  std::string badges;
  std::string refs;
  for (int i = 0; i < 4; ++i) {
    const std::string name = "Badge" + std::to_string(i);
    badges += "<object name=\"" + name + "\"><component type=\"BadgeView\"/>"
              "<object name=\"On\" active=\"false\"/></object>";
    refs += "<item ref=\"WinView/" + name + "\"/>";
  }
  return "<scene><object name=\"WinView\" active=\"false\"><component type=\"WinView\"><badges>" +
         refs + "</badges></component>" + badges + "</object></scene>";
}

class ResultBadgesTest : public GameFixture {
 protected:
  WinView& Show(int storedStars, bool storedPerfect, float hitRate) {
    Level& level = *Progress().GetLevel(1);
    level.Stars = storedStars;
    level.IsPerfect = storedPerfect;
    Manager().InitGameModel(level);
    Manager().currentGameModel->SetHitRate(hitRate);
    harness.LoadScene(BadgeScene(), "GameScene");
    harness.Step();
    WinView* view = Engine::FindObjectOfType<WinView>();
    if (!view) view = harness.Find("WinView")->GetComponent<WinView>();
    // The game view hands the model down in a full scene.
    view->SetGameModel(Manager().currentGameModel.get());
    view->Show();
    return *view;
  }
  std::string Lit(WinView& view) {
    std::string s;
    for (auto& b : view.badges) s += b->IsOn() ? '*' : '.';
    return s;
  }
};

TEST_F(ResultBadgesTest, APerfectSongOnTwoStoredStarsRevealsTheNewBadgesInTurn) {
  Engine::Time::SetTimeScale(0);  // the game is halted under the result
  WinView& view = Show(2, false, 1.0f);
  harness.Step();
  EXPECT_EQ(Lit(view), "**..");
  harness.Step(27);  // 0.47 s
  EXPECT_EQ(Lit(view), "**..");
  harness.Step(4);
  EXPECT_EQ(Lit(view), "***.");
  harness.Step(42);  // 0.7 s more
  EXPECT_EQ(Lit(view), "****");
  Engine::Time::SetTimeScale(1);
}

TEST_F(ResultBadgesTest, AWorseResultShowsTheBestBadgesAtOnce) {
  WinView& view = Show(3, false, 0.75f);
  harness.Step();
  EXPECT_EQ(Lit(view), "***.");
  harness.Step(120);
  EXPECT_EQ(Lit(view), "***.");
}

}  // namespace
}  // namespace GameTesting
