// The sprite button through real pointer events: state colours, the pressed tint, clicks in
// every state, and the platform button's icon.
#include <gtest/gtest.h>

#include "engine/Atlas.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/InputInjection.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "support/Harness.h"
#include "ui/UIEventButton.h"
#include "ui/UIEventPlatformButton.h"

namespace {

using Engine::Color;
using Zorvan::GuitarGame::UI::UIEventButton;
using States = UIEventButton::States;
using TransformType = UIEventButton::TransformType;

// Sends pointer events to a button with two child sprites and checks their colours and the click
// count. The fixture sets up a camera, an event system and a collider, so a press has to hit the
// button on screen and is not called on it directly. Press and Release each inject one event and
// step a frame, so its effect can be read at once. This authored colour differs from white so that
// a kept colour can be told from a reset one.
const Color AUTHORED{1, 0.5f, 0.25f, 1};
const Color PRESSED{0.8f, 0.8f, 0.8f, 1};
const Color FADED{1, 1, 1, 0.3f};

class SpriteButton : public ::testing::Test {
 protected:
  SpriteButton() {
    auto* cam = Engine::GameObject::Create("MainCamera")->AddComponent<Engine::Camera>();
    // Moves the camera back along z so that the button at the origin lies in front of it.
    cam->transform()->SetPosition({0, 0, -10});
    Engine::EventSystem::Get();
    auto* go = Engine::GameObject::Create("Button");
    go->AddComponent<Engine::BoxCollider2D>()->size = {2, 2};
    icon =
        Engine::GameObject::Create("Icon", go->transform())->AddComponent<Engine::SpriteRenderer>();
    label = Engine::GameObject::Create("Label", go->transform())
                ->AddComponent<Engine::SpriteRenderer>();
    // Both sprites start alike, so the checks on icon and label show that a tint reaches each
    // child.
    icon->color = label->color = AUTHORED;
    button = go->AddComponent<UIEventButton>();
    button->clickEvent.AddListener([this](const Engine::Value&) { ++clicks; });
  }

  void Press() {
    Engine::InputInjection::PointerDown(1, {270, 480});
    h.Step();
  }
  void Release() {
    // The same pointer id as in Press, so this ends that press.
    Engine::InputInjection::PointerUp(1, {270, 480});
    h.Step();
  }

  Support::Harness h;
  UIEventButton* button = nullptr;
  Engine::SpriteRenderer* icon = nullptr;
  Engine::SpriteRenderer* label = nullptr;
  int clicks = 0;
};

TEST_F(SpriteButton, DisabledWithAlphaIsFadedUntintedAndStillClicks) {
  // The transform types are set before SetState, which applies the colour at once.
  button->disabledTransformType = TransformType::Alpha;
  button->onPressTransformType = TransformType::Alpha;
  button->SetState(States::Disabled);
  EXPECT_EQ(icon->color, FADED);
  EXPECT_EQ(label->color, FADED);
  Press();
  // The state's fade wins over the press tint, though pressing is set to Alpha as well.
  EXPECT_EQ(icon->color, FADED);
  Release();
  EXPECT_EQ(icon->color, FADED);
  EXPECT_EQ(clicks, 1);
  // Back to normal: white again, and a press tints.
  button->SetState(States::Normal);
  // White rather than AUTHORED: the authored colour does not come back after a fade.
  EXPECT_EQ(label->color, Color::White());
  Press();
  EXPECT_EQ(icon->color, PRESSED);
  EXPECT_EQ(label->color, PRESSED);
  Release();
  EXPECT_EQ(icon->color, Color::White());
  EXPECT_EQ(clicks, 2);
}

TEST_F(SpriteButton, StatesWithoutAlphaKeepTheAuthoredColoursUntilAPressEnds) {
  button->onPressTransformType = TransformType::Alpha;
  // disabledTransformType is left at its default here, so passing through Disabled must not touch
  // the colours.
  for (States s : {States::Disabled, States::Selected, States::Normal}) button->SetState(s);
  EXPECT_EQ(button->State(), States::Normal);
  EXPECT_EQ(icon->color, AUTHORED);
  Press();
  EXPECT_EQ(icon->color, PRESSED);
  Release();
  // The end of a tinted press also sets white, not the colour from before it.
  EXPECT_EQ(icon->color, Color::White());
  EXPECT_EQ(clicks, 1);
}

TEST_F(SpriteButton, NoTintWithoutAlphaPress) {
  Press();
  EXPECT_EQ(icon->color, AUTHORED);
  Release();
  EXPECT_EQ(icon->color, AUTHORED);
  EXPECT_EQ(clicks, 1);
  // A press that slides off and is released elsewhere is no click.
  Press();
  // This point lies outside the collider, so the count stays at the 1 from the first press.
  Engine::InputInjection::PointerUp(1, {20, 20});
  h.Step();
  EXPECT_EQ(clicks, 1);
}

TEST(SpritePlatformButton, ShowsTheAndroidIconInItsFirstSprite) {
  Support::Harness h;
  // Two by two pixels of four bytes each make the 16 bytes, all opaque white. The sprites below
  // take the left and right halves.
  auto texture = Engine::Texture::Create(2, 2, std::vector<std::uint8_t>(16, 255), "Icons");
  auto android = Engine::Sprite::Create(texture, {0, 0, 1, 2}, {0.5f, 0.5f}, 100, "Android");
  auto other = Engine::Sprite::Create(texture, {1, 0, 1, 2}, {0.5f, 0.5f}, 100, "Other");
  auto* go = Engine::GameObject::Create("Button");
  // Keeps the button inactive until both icons are set, so that activation finds them.
  go->SetActive(false);
  auto* first =
      Engine::GameObject::Create("Icon", go->transform())->AddComponent<Engine::SpriteRenderer>();
  auto* second =
      Engine::GameObject::Create("Frame", go->transform())->AddComponent<Engine::SpriteRenderer>();
  // Given a sprite beforehand, the second renderer would show `android` if the button wrote to
  // more than its first child.
  second->sprite = other;
  auto* button = go->AddComponent<Zorvan::GuitarGame::UI::UIEventPlatformButton>();
  button->androidIcon = android;
  button->iOSIcon = other;
  go->SetActive(true);
  EXPECT_EQ(first->sprite, android);
  EXPECT_EQ(second->sprite, other);
}

}  // namespace
