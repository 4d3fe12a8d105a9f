// A panel worked with the keyboard: the arrows step through its buttons (round the ends, past
// the ones that cannot be pressed), Return presses the highlighted one, and every opening starts
// from the first choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/InputInjection.h"
#include "engine/Reflection.h"
#include "engine/TypeRegistry.h"
#include "support/Harness.h"
#include "ui/KeyboardButtonFocus.h"

namespace {

using Zorvan::GuitarGame::UI::KeyboardButtonFocus;

// Works a panel of three buttons with injected keys and checks which button has the focus and
// which was pressed. Each button's onClick calls a method on the scene's Log object, whose
// PressLog component adds the method's name to this list. The fixture loads the scene with the
// panel closed, opens it and steps a frame, so every test begins just after an opening.
std::vector<std::string> pressed;

class PressLog : public Engine::Component {
 public:
  void Reflect(Engine::Reflector& r) override {
    // The lambda copies the pointer, not the loop variable; the string literal it points to lasts
    // for the whole program.
    for (const char* name : {"Continue", "Restart", "Menu"})
      r.Method(name, [name] { pressed.emplace_back(name); });
  }
};
ENGINE_REGISTER_COMPONENT(PressLog);

// `name` is both the object's name and the method it calls, so it must be one of the names
// PressLog reflects.
std::string ButtonObject(const std::string& name) {
  return R"(<object name=")" + name +
         R"("><component type="RectTransform"><sizeDelta>260 64</sizeDelta></component>)"
         R"(<component type="Image"/><component type="Button"><onClick><call target="Log" component="PressLog" method=")" +
         name + R"("/></onClick></component></object>)";
}

class PanelKeys : public testing::Test {
 protected:
  PanelKeys() {
    // The list is global and would otherwise carry presses over from the previous test.
    pressed.clear();
    h.Assets().Write(
        "Sprites/Ring.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#fff"/></svg>)");
    // firstSelected names the middle button, so a focus that merely fell on the first one would be
    // noticed.
    h.LoadScene(R"(<scene><object name="Log"><component type="PressLog"/></object>
      <object name="Canvas"><component type="RectTransform"/><component type="Canvas"/>
        <object name="Panel" active="false"><component type="RectTransform"/>
          <component type="KeyboardButtonFocus"><firstSelected ref="Canvas/Panel/Restart"/><focusSprite res="Sprites/Ring"/></component>)" +
                ButtonObject("Continue") + ButtonObject("Restart") + ButtonObject("Menu") +
                "</object></object></scene>");
    panel = h.Find("Canvas/Panel");
    focus = panel->GetComponent<KeyboardButtonFocus>();
    panel->SetActive(true);
    h.Step();
  }
  void Key(Engine::Key key) {
    Engine::InputInjection::KeyPress(key);
    h.Step(2);
  }
  std::string Focused() const {
    // An empty string stands for no focused button.
    return focus->Focused() ? focus->Focused()->gameObject()->name() : "";
  }

  Support::Harness h;
  Engine::GameObject* panel = nullptr;
  KeyboardButtonFocus* focus = nullptr;
};

TEST_F(PanelKeys, ArrowsStepRoundTheButtonsAndReturnPressesTheHighlightedOne) {
  EXPECT_EQ(Focused(), "Restart");
  // The highlight is drawn on the highlighted button.
  ASSERT_NE(focus->Frame(), nullptr);
  EXPECT_EQ(focus->Frame()->transform()->Parent(), focus->Focused()->transform());
  // The order is Continue, Restart, Menu. Down from Menu wraps to Continue, and Left from Continue
  // wraps back to Menu.
  const struct {
    Engine::Key key;
    const char* focused;
  } steps[] = {{Engine::Key::Down, "Menu"},
               {Engine::Key::Down, "Continue"},
               {Engine::Key::Right, "Restart"},
               {Engine::Key::Up, "Continue"},
               {Engine::Key::Left, "Menu"}};
  for (const auto& s : steps) {
    Key(s.key);
    EXPECT_EQ(Focused(), s.focused);
  }
  EXPECT_EQ(focus->Frame()->transform()->Parent(), focus->Focused()->transform());
  // Moving the focus must not press anything.
  EXPECT_TRUE(pressed.empty());
  Key(Engine::Key::Return);
  EXPECT_EQ(pressed, std::vector<std::string>{"Menu"});
}

TEST_F(PanelKeys, ButtonsThatCannotBePressedAreSkippedAndEachOpeningStartsAgain) {
  // With Menu out, Down from Restart passes over it and wraps to Continue.
  h.Find("Canvas/Panel/Menu")->GetComponent<Engine::UI::Button>()->SetInteractable(false);
  Key(Engine::Key::Down);
  EXPECT_EQ(Focused(), "Continue");
  panel->SetActive(false);
  h.Step();
  Key(Engine::Key::Return);  // a closed panel takes no keys
  EXPECT_TRUE(pressed.empty());
  panel->SetActive(true);
  h.Step();
  // The focus was on Continue when the panel closed, so Restart shows that it was chosen afresh.
  EXPECT_EQ(Focused(), "Restart");
  Key(Engine::Key::Return);
  EXPECT_EQ(pressed, std::vector<std::string>{"Restart"});
}

}  // namespace
