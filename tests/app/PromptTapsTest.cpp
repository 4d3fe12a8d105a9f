// The autoplayer closes any prompt as a player would: a look, then a tap on the default button
// of the prompt on top, through the event queue; what it tapped is listed for the report.
#include <gtest/gtest.h>

#include <string>

#include "app/Autoplay.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/UiFixture.h"
#include "support/Harness.h"
#include "ui/UIPopup.h"

namespace {

using Zorvan::GuitarGame::Autoplay;
using Zorvan::GuitarGame::PromptTapper;
using Zorvan::GuitarGame::UI::UIPopup;

// An alert-like prompt: a dimmed background that takes no taps, an OK and a Cancel button; OK is
// the default. Either button closes it.
class FixtureAlert : public UIPopup {
 public:
  Engine::GameObject* DefaultButton() const override { return ok; }
  Engine::GameObject* ok = nullptr;
};

struct Screen {
  FixtureAlert* alert = nullptr;
  UIPopup* toast = nullptr;  // closed by a tap anywhere on it, as the result popups are
  UIPopup* stuck = nullptr;  // no button at all
  int okClicks = 0, cancelClicks = 0, toastClicks = 0;
};

Engine::UI::Button* AddButton(Engine::GameObject* object, int& clicks, UIPopup* closes) {
  auto* button = object->AddComponent<Engine::UI::Button>();
  button->onClick.AddListener([&clicks, closes](const Engine::Value&) {
    ++clicks;
    closes->Hide();
  });
  return button;
}

void Build(Screen& s) {
  Engine::GameObject* canvas = UiTest::MakeCanvas();
  // Drawn first, under the others.
  Engine::GameObject* stuck = UiTest::Target("Stuck", canvas, {0, 0}, {540, 960});
  s.stuck = stuck->AddComponent<UIPopup>();
  stuck->SetActive(false);
  Engine::GameObject* alert = UiTest::Target("Alert", canvas, {0, 0}, {540, 960});
  s.alert = alert->AddComponent<FixtureAlert>();
  Engine::GameObject* panel = UiTest::Box("Panel", alert, {70, 380}, {400, 200})->gameObject();
  s.alert->ok = UiTest::Target("OkButton", panel, {220, 20}, {160, 60});
  AddButton(s.alert->ok, s.okClicks, s.alert);
  AddButton(UiTest::Target("CancelButton", panel, {20, 20}, {160, 60}), s.cancelClicks, s.alert);
  alert->SetActive(false);

  Engine::GameObject* toast = UiTest::Target("Toast", canvas, {0, 0}, {540, 960});
  s.toast = toast->AddComponent<UIPopup>();
  AddButton(toast, s.toastClicks, s.toast);
  toast->SetActive(false);
}

Autoplay* StartAutoplay(Support::Harness& h) {
  auto* autoplay = Engine::GameObject::Create("Autoplay")->AddComponent<Autoplay>();
  autoplay->play = false;
  h.Step();
  return autoplay;
}

void RunFor(Support::Harness& h, double seconds) {
  const double until = Engine::Time::UnscaledTime() + seconds;
  while (Engine::Time::UnscaledTime() < until - 1e-9) h.Step();
}

TEST(PromptTaps, APromptClosesByItsDefaultButtonAfterALook) {
  Support::Harness h;
  Screen s;
  Build(s);
  Autoplay* autoplay = StartAutoplay(h);
  s.alert->Show();
  RunFor(h, PromptTapper::PAUSE - 0.1);
  EXPECT_EQ(s.okClicks, 0);
  EXPECT_TRUE(s.alert->gameObject()->ActiveSelf());
  RunFor(h, 0.2);
  EXPECT_EQ(s.okClicks, 1);
  EXPECT_EQ(s.cancelClicks, 0);
  EXPECT_FALSE(s.alert->gameObject()->ActiveSelf());
  RunFor(h, 0.1);
  ASSERT_EQ(autoplay->PromptTaps().size(), 1u);
  EXPECT_EQ(autoplay->PromptTaps()[0].prompt, "Canvas/Alert");
  EXPECT_EQ(autoplay->PromptTaps()[0].button, "Canvas/Alert/Panel/OkButton");
  EXPECT_EQ(autoplay->PopupTaps(), 1);
}

TEST(PromptTaps, TheTopPromptGoesFirstAndOneWithoutAButtonStaysOpen) {
  Support::Harness h;
  Screen s;
  Build(s);
  Autoplay* autoplay = StartAutoplay(h);
  s.stuck->Show();
  s.alert->Show();
  s.toast->Show();
  // The toast is on top: the alert under it waits until it is gone, then gets its own look.
  RunFor(h, PromptTapper::PAUSE + 0.2);
  EXPECT_EQ(s.toastClicks, 1);
  EXPECT_EQ(s.okClicks, 0);
  RunFor(h, PromptTapper::PAUSE + 0.2);
  EXPECT_EQ(s.okClicks, 1);
  RunFor(h, 3 * PromptTapper::PAUSE);
  ASSERT_EQ(autoplay->PromptTaps().size(), 2u);
  EXPECT_EQ(autoplay->PromptTaps()[0].button, "Canvas/Toast");
  EXPECT_EQ(autoplay->PromptTaps()[1].button, "Canvas/Alert/Panel/OkButton");
  // Nothing to tap on the last one: it stays, and the autoplayer does not pretend otherwise.
  EXPECT_TRUE(s.stuck->gameObject()->ActiveSelf());
  EXPECT_EQ(autoplay->PopupTaps(), 2);

  // Switched off without hiding (a view turning its overlays off), it is no longer open; shown
  // again, it is a new prompt.
  s.stuck->gameObject()->SetActive(false);
  s.toast->Show();
  RunFor(h, PromptTapper::PAUSE + 0.2);
  EXPECT_EQ(s.toastClicks, 2);
}

}  // namespace
