// The animated popup: it hides itself after 5 s of real time even while the game is halted, a
// manual hide cancels that, and "will hide" comes before the hide events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Time.h"
#include "support/Harness.h"
#include "ui/UIPopupAnimate.h"

namespace {

using Zorvan::GuitarGame::UI::UIPopup;
using Zorvan::GuitarGame::UI::UIPopupAnimate;

class PopupTest : public testing::Test {
 protected:
  PopupTest() {
    h.LoadScene(R"(<scene><object name="Popup" active="false">
      <component type="UIPopupAnimate"/></object></scene>)");
    popup = h.Find("Popup")->GetComponent<UIPopupAnimate>();
    popup->OnViewWillHide.Add([this](UIPopup*) { events.push_back("will hide"); });
    popup->OnViewHide.Add([this](UIPopup*) { events.push_back("hide"); });
    popup->OnViewShow.Add([this](UIPopup*) { events.push_back("show"); });
  }
  ~PopupTest() override { Engine::Time::SetTimeScale(1); }

  Support::Harness h;
  UIPopupAnimate* popup = nullptr;
  std::vector<std::string> events;
};

TEST_F(PopupTest, HidesItselfAfterFiveSecondsOfRealTimeWhileHalted) {
  Engine::Time::SetTimeScale(0);
  popup->Show();
  EXPECT_TRUE(popup->gameObject()->ActiveSelf());
  h.Step(60 * 5 - 5);
  EXPECT_TRUE(popup->gameObject()->ActiveSelf());
  h.Step(10);
  EXPECT_FALSE(popup->gameObject()->ActiveSelf());
  EXPECT_EQ(events, (std::vector<std::string>{"show", "will hide", "hide"}));
}

TEST_F(PopupTest, AManualHideCancelsTheCountdown) {
  popup->Show();
  h.Step(60);
  popup->Hide();
  popup->Show();  // shown again: a fresh five seconds
  h.Step(60 * 4);
  EXPECT_TRUE(popup->gameObject()->ActiveSelf());
  EXPECT_EQ(events, (std::vector<std::string>{"show", "will hide", "hide", "show"}));
}

}  // namespace
