// The interface dump: what is visible and pickable, in drawing order, with texts as drawn and
// boxes in window pixels; what is hidden, faded out, off screen or empty is left out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "UiFixture.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/InputField.h"
#include "engine/InterfaceDump.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/Transform.h"
#include "support/Harness.h"

namespace {

using Engine::InterfaceElement;
using Engine::Rect;
using namespace Engine::UI;

// Builds a small settings screen in code, takes a snapshot of it and checks it first as data, then
// as JSON text. Both tests create the Harness, call BuildScreen and step one frame before the
// snapshot. The screen also holds objects that must not be listed, so comparing the exact list of
// paths proves what is left out as well as what is included. Boxes are placed from the lower-left
// corner with y up, while the snapshot counts from the top-left with y down: a box at y with
// height h starts at 960 - (y + h).
Text* Label(const std::string& name, Engine::GameObject* parent, Engine::Vector2 pos,
            Engine::Vector2 size, const std::string& text) {
  auto* label = UiTest::Box(name, parent, pos, size)->gameObject()->AddComponent<Text>();
  label->text = text;
  label->fontSize = 20;
  return label;
}

// Returns a pointer into the given vector, or null when no path matches, so the snapshot must
// outlive the result.
const InterfaceElement* Find(const std::vector<InterfaceElement>& elements,
                             const std::string& path) {
  for (const InterfaceElement& e : elements)
    if (e.path == path) return &e;
  return nullptr;
}

// Two overlay canvases made front first, a world box under an orthographic camera (96 pixels a
// unit: 10 units over 960 pixels) and the widgets of a small settings screen.
void BuildScreen() {
  auto* cameraObject = Engine::GameObject::Create("MainCamera");
  cameraObject->transform()->SetPosition({0, 0, -10});
  cameraObject->AddComponent<Engine::Camera>();
  auto* pin = Engine::GameObject::Create("Pin");
  pin->AddComponent<Engine::BoxCollider2D>()->size = {2, 1};
  // The press recorder is what makes Pin interactable; Rock below has a collider but no handler,
  // so it is listed as not interactable.
  pin->AddComponent<UiTest::PressRecorder>();
  Engine::GameObject::Create("Rock")->AddComponent<Engine::BoxCollider2D>();

  Engine::GameObject* front = UiTest::MakeCanvas("Front");
  // Front is created first, so only this order of 5 puts it after Back in the list.
  front->GetComponent<Engine::Canvas>()->sortingOrder = 5;
  Label("Toast", front, {0, 0}, {540, 40}, "Saved");
  Engine::GameObject* back = UiTest::MakeCanvas("Back");

  Label("Title", back, {20, 880}, {500, 60}, "<b>Guitar</b> <color=#FF0000>Game</color>");
  // One unit wide: every word goes on a line of its own.
  Label("Credits", back, {20, 700}, {1, 150}, "made by us")->horizontalOverflow =
      HorizontalWrapMode::Wrap;
  // With no text there is nothing to draw, so this label must be missing from the list.
  Label("Empty", back, {20, 600}, {100, 40}, "");

  auto* play = UiTest::Target("Play", back, {20, 800}, {200, 60});
  // The texture is 2 x 2 pixels with 4 bytes each, hence 16 bytes. The sprite's name is what the
  // snapshot reports for the button.
  play->GetComponent<Image>()->sprite =
      Engine::Sprite::Create(Engine::Texture::Create(2, 2, std::vector<std::uint8_t>(16, 255)),
                             {0, 0, 2, 2}, {0.5f, 0.5f}, 100, "PlayButton");
  play->AddComponent<Button>();
  Label("Caption", play, {0, 0}, {200, 60}, "PLAY");

  auto* sound = UiTest::Target("Sound", back, {20, 500}, {200, 60});
  sound->AddComponent<Toggle>()->SetIsOn(false);
  Label("Caption", sound, {60, 0}, {140, 60}, "Sound");

  auto* name = UiTest::Target("Name", back, {20, 400}, {300, 60});
  name->AddComponent<InputField>()->SetText("Ann");
  auto* locked = UiTest::Target("Locked", back, {20, 300}, {200, 60});
  locked->AddComponent<Button>()->SetInteractable(false);

  // From here on come four ways of not showing: fully transparent, inactive, outside the screen (x
  // 600 on a width of 540) and a filled bar with nothing filled.
  UiTest::Target("Faded", back, {0, 0}, {540, 960})->GetComponent<Image>()->color.a = 0;
  UiTest::Target("Closed", back, {0, 0}, {540, 960})->SetActive(false);
  UiTest::Target("Beyond", back, {600, 0}, {100, 100});
  auto* bar = UiTest::Target("Bar", back, {0, 0}, {540, 10})->GetComponent<Image>();
  bar->type = Image::Type::Filled;
  bar->fillAmount = 0;
}

TEST(InterfaceDump, ListsWhatShowsInDrawingOrderWithTextsAsDrawnAndWindowBoxes) {
  Support::Harness h;
  BuildScreen();
  // The lister is set through a static call and outlasts this test's objects, so it is cleared at
  // the end; the JSON test expects an empty popup list.
  Engine::InterfaceDump::SetPopupLister([] {
    return std::vector<std::string>{"Back/Sound", "Back/Name"};
  });
  h.Step();
  const Engine::InterfaceSnapshot s = Engine::InterfaceDump::Take();
  EXPECT_EQ(s.scene, Engine::SceneManager::ActiveSceneName());
  EXPECT_EQ(s.screenWidth, 540);
  EXPECT_EQ(s.screenHeight, 960);
  EXPECT_EQ(s.popups, (std::vector<std::string>{"Back/Sound", "Back/Name"}));

  std::vector<std::string> paths;
  // Path and kind are joined so that one comparison covers the order, the set of elements and
  // their kinds.
  for (const InterfaceElement& e : s.elements) paths.push_back(e.path + " " + e.kind);
  // The world first, then the back canvas, then the front one; widgets before their labels.
  EXPECT_EQ(paths, (std::vector<std::string>{"Pin collider", "Rock collider", "Back/Title text",
                                             "Back/Credits text", "Back/Play button",
                                             "Back/Play/Caption text", "Back/Sound toggle",
                                             "Back/Sound/Caption text", "Back/Name input",
                                             "Back/Locked button", "Front/Toast text"}));

  const InterfaceElement* title = Find(s.elements, "Back/Title");
  ASSERT_NE(title, nullptr);
  // The markup tags are gone: the text is what a player reads, not what was assigned.
  EXPECT_EQ(title->text, "Guitar Game");
  // Window pixels from the top-left: the label's top edge is 960 - 940 = 20 px down.
  EXPECT_EQ(title->rect, (Rect{20, 20, 500, 60}));
  EXPECT_FALSE(title->interactable);
  // The line breaks come from wrapping, since the assigned text has spaces there.
  EXPECT_EQ(Find(s.elements, "Back/Credits")->text, "made\nby\nus");

  const InterfaceElement* play = Find(s.elements, "Back/Play");
  // The button has no text of its own; this comes from its Caption child, which is also listed
  // separately.
  EXPECT_EQ(play->text, "PLAY");
  EXPECT_EQ(play->sprite, "PlayButton");
  // The button spans y 800 to 860 from the bottom, so its top edge is 960 - 860 = 100 pixels down.
  EXPECT_EQ(play->rect, (Rect{20, 100, 200, 60}));
  EXPECT_TRUE(play->interactable);
  // A tap on the label reaches the button.
  EXPECT_TRUE(Find(s.elements, "Back/Play/Caption")->interactable);
  // A disabled button is still listed, because it is visible, but it is marked as not
  // interactable.
  EXPECT_FALSE(Find(s.elements, "Back/Locked")->interactable);
  // The state is optional: a toggle that is off holds false, while an element that is no toggle,
  // like the button below, holds no value.
  EXPECT_EQ(Find(s.elements, "Back/Sound")->isOn, false);
  EXPECT_EQ(Find(s.elements, "Back/Sound")->text, "Sound");
  EXPECT_FALSE(Find(s.elements, "Back/Play")->isOn.has_value());
  EXPECT_EQ(Find(s.elements, "Back/Name")->text, "Ann");

  // The 2 x 1 box at the world's origin, centred on the screen.
  const InterfaceElement* pin = Find(s.elements, "Pin");
  // At 96 pixels a unit the box is 192 x 96 pixels, so its corner lies half of that, 96 and 48,
  // from the centre at 270, 480.
  EXPECT_NEAR(pin->rect.x, 270 - 96, 0.01);
  EXPECT_NEAR(pin->rect.y, 480 - 48, 0.01);
  EXPECT_NEAR(pin->rect.width, 192, 0.01);
  EXPECT_NEAR(pin->rect.height, 96, 0.01);
  EXPECT_TRUE(pin->interactable);
  EXPECT_FALSE(Find(s.elements, "Rock")->interactable);
  Engine::InterfaceDump::SetPopupLister(nullptr);
}

TEST(InterfaceDump, TheJsonHasOneElementALineAndReadsBack) {
  Support::Harness h;
  BuildScreen();
  // Quotes and a closing backslash are the characters that would break the JSON if they were not
  // escaped.
  Label("Quote", Engine::GameObject::Find("Back"), {0, 200}, {540, 40}, "say \"hi\"\\");
  h.Step();
  const Engine::InterfaceSnapshot s = Engine::InterfaceDump::Take();
  const std::string text = Engine::InterfaceDump::ToJson(s);
  const nlohmann::json j = nlohmann::json::parse(text);
  EXPECT_EQ(j["scene"], s.scene);
  EXPECT_EQ(j["screen"], (nlohmann::json{540, 960}));
  EXPECT_EQ(j["popups"], nlohmann::json::array());
  ASSERT_EQ(j["elements"].size(), s.elements.size());
  size_t lines = 0;
  // Counts the elements that start a line. Line breaks inside texts, as in Credits, are escaped in
  // JSON and so cannot add to the count.
  for (size_t at = text.find("\n{\"path\""); at != std::string::npos;
       at = text.find("\n{\"path\"", at + 1))
    ++lines;
  EXPECT_EQ(lines, s.elements.size());
  for (const nlohmann::json& e : j["elements"]) {
    if (e["path"] == "Back/Quote") {
      EXPECT_EQ(e["text"], "say \"hi\"\\");
    }
    if (e["path"] == "Back/Play") {
      EXPECT_EQ(e["kind"], "button");
      EXPECT_EQ(e["rect"], (nlohmann::json{20.0, 100.0, 200.0, 60.0}));
      EXPECT_EQ(e["sprite"], "PlayButton");
      // A value that is not set is left out of the JSON altogether, not written as null.
      EXPECT_FALSE(e.contains("isOn"));
    }
    if (e["path"] == "Back/Sound") {
      EXPECT_EQ(e["isOn"], false);
    }
  }
}

}  // namespace
