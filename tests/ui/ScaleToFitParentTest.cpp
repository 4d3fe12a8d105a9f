// Panels fitted to their parent: the tighter of the two sides decides, the scale follows a
// resize, stays within its bounds and keeps the panel's shape.
#include <gtest/gtest.h>

#include <string>

#include "engine/RectTransform.h"
#include "support/Harness.h"
#include "ui/ScaleToFitParentUI.h"

namespace {

using Zorvan::GuitarGame::UI::ScaleToFitParentUI;

// Checks the scale that a 360 by 740 panel gets inside parents of different sizes. The expected
// value is the smaller of 0.92 of the parent's width over 360 and 0.86 of its height over 740,
// held within the bounds. The parameterised cases size the parent before the first frame, and the
// last test resizes it between frames.
struct FitCase {
  const char* what;
  float roomWidth, roomHeight;
  float expected;
};

class ScaleToFitParent : public testing::TestWithParam<FitCase> {};

TEST_P(ScaleToFitParent, TheTighterSideDecidesWithinTheBounds) {
  const FitCase& c = GetParam();
  Support::Harness h;
  h.LoadScene(R"(<scene><object name="Room"><component type="RectTransform"><sizeDelta>900 1600</sizeDelta></component>
    <object name="Panel"><component type="RectTransform"><sizeDelta>360 740</sizeDelta></component>
      <component type="ScaleToFitParentUI"><minScale>0.5</minScale><maxScale>3</maxScale></component>
    </object></object></scene>)");
  dynamic_cast<Engine::RectTransform*>(h.Find("Room")->transform())->SetSizeDelta({c.roomWidth, c.roomHeight});
  h.Step();
  const Engine::Vector3 s = h.Find("Room/Panel")->transform()->LocalScale();
  EXPECT_NEAR(s.x, c.expected, 1e-3) << c.what;
  EXPECT_FLOAT_EQ(s.y, s.x) << c.what;
  EXPECT_FLOAT_EQ(s.z, 1) << c.what;
}

// For 900 by 1600 the width allows 2.3 and the height 1.86, so the height wins. At 3000 by 6000
// both sides allow more than 6, which is cut to 3; at 100 by 100 both fall below 0.5 and are
// raised to it.
INSTANTIATE_TEST_SUITE_P(
    Rooms, ScaleToFitParent,
    testing::Values(FitCase{"a tall desktop window: the height decides", 900, 1600, 1600 * 0.86f / 740},
                    FitCase{"a wide window: the height decides", 3000, 1000, 1000 * 0.86f / 740},
                    FitCase{"a narrow phone: the width decides", 300, 1600, 300 * 0.92f / 360},
                    FitCase{"a huge screen: no more than the largest scale", 3000, 6000, 3},
                    FitCase{"a tiny room: no less than the smallest scale", 100, 100, 0.5f}),
    [](const testing::TestParamInfo<FitCase>& test) { return "Case" + std::to_string(test.index); });

TEST(ScaleToFitParentResize, FollowsTheParentAndLeavesAPanelWithoutParentAlone) {
  Support::Harness h;
  h.LoadScene(R"(<scene><object name="Room"><component type="RectTransform"><sizeDelta>360 640</sizeDelta></component>
    <object name="Panel"><component type="RectTransform"><sizeDelta>360 740</sizeDelta></component>
      <component type="ScaleToFitParentUI"/></object></object>
    <object name="Loose"><component type="RectTransform"/><component type="ScaleToFitParentUI"/></object></scene>)");
  h.Step();
  Engine::Transform* panel = h.Find("Room/Panel")->transform();
  // The width would allow 0.92, but the height allows only about 0.744.
  EXPECT_NEAR(panel->LocalScale().x, 640 * 0.86f / 740, 1e-3);
  // Doubling both sides doubles the scale, to about 1.488.
  dynamic_cast<Engine::RectTransform*>(h.Find("Room")->transform())->SetSizeDelta({720, 1280});
  h.Step();
  EXPECT_NEAR(panel->LocalScale().x, 1280 * 0.86f / 740, 1e-3);
  EXPECT_FLOAT_EQ(h.Find("Loose")->transform()->LocalScale().x, 1);
}

}  // namespace
