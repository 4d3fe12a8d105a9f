// Clips drive interface values through their reflected fields: a bar's fill, a label's colour
// and a rectangle's anchored position, with the layout following the moved rectangle.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/Animation.h"
#include "engine/Text.h"
#include "support/Harness.h"

namespace {

Engine::AnimationCurve Ramp(float from, float to) {
  return Engine::AnimationCurve({{0, from}, {1, to}});
}

TEST(AnimatedWidgets, AClipFillsABarFadesALabelAndMovesARectangle) {
  Support::Harness h;
  auto* canvas = UiTest::MakeCanvas();
  auto* hud = UiTest::Box("Hud", canvas, {0, 0}, {300, 300})->gameObject();
  auto* bar = UiTest::Box("Bar", hud, {0, 0}, {200, 20})->gameObject()->AddComponent<Engine::UI::Image>();
  bar->type = Engine::UI::Image::Type::Filled;
  bar->fillMethod = Engine::UI::Image::FillMethod::Horizontal;
  auto* label = UiTest::Box("Label", hud, {0, 100}, {200, 40});
  auto* text = label->gameObject()->AddComponent<Engine::UI::Text>();
  auto* child = UiTest::Box("Child", label->gameObject(), {10, 0}, {20, 20});

  auto clip = std::make_shared<Engine::AnimationClip>();
  clip->SetName("Show");
  clip->SetLength(1);
  ASSERT_TRUE(clip->AddCurve("Bar", "Image", "fillAmount", Ramp(0, 1)));
  ASSERT_TRUE(clip->AddCurve("Label", "Text", "color.a", Ramp(1, 0)));
  ASSERT_TRUE(clip->AddCurve("Label", "RectTransform", "anchoredPosition.y", Ramp(100, 200)));
  auto* anim = hud->AddComponent<Engine::Animation>();
  anim->SetPlayAutomatically(false);
  anim->SetClip(clip);
  ASSERT_TRUE(anim->Play());
  h.Step(30);  // half a second
  EXPECT_NEAR(bar->fillAmount, 0.5f, 0.03f);
  EXPECT_NEAR(text->color.a, 0.5f, 0.03f);
  EXPECT_NEAR(label->AnchoredPosition().y, 150, 3);
  h.Step(31);
  EXPECT_FLOAT_EQ(bar->fillAmount, 1);
  EXPECT_FLOAT_EQ(text->color.a, 0);
  // The moved rectangle carries its children; the layout keeps the new place.
  EXPECT_NEAR(child->GetWorldCorners()[0].y, 200, 1e-3);
  EXPECT_NEAR(child->GetWorldCorners()[0].x, 10, 1e-3);
}

}  // namespace
