// Layout rectangles and canvases: anchors, pivots, offsets, outside moves, scalers, window
// resizes, scene files and copies.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/CanvasScaler.h"
#include "engine/Graphics.h"
#include "engine/Instantiate.h"
#include "sdl2/SdlRenderDevice.h"
#include "support/Harness.h"

using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {

void ExpectVec(Vector2 a, Vector2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}

// Each case places a fresh child in the panel, which spans (70, 80) to (470, 280). The corners are
// read straight after the setters with no frame between, so the layout must be solved on demand.
TEST(Layout, AnchorsPivotAndOffsetsGiveTheRectangle) {
  Support::Harness h;
  auto* canvas = UiTest::MakeCanvas();  // 540 × 960, centred on (270, 480)
  auto* panel = UiTest::Box("Panel", canvas, {70, 80}, {400, 200});
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vector2 worldMin, size, offsetMin, offsetMax;
  };
  // The size is the anchors' span plus sizeDelta, offsetMin is anchored − pivot × sizeDelta, and
  // offsetMax is offsetMin + sizeDelta. In the second case the anchors meet at (470, 280), so the
  // pivot is at (465, 275); it is the upper-right corner, so the lower-left one is 50 and 30 back,
  // at (415, 245).
  const Case cases[] = {
      // Stretched with a margin: offsets are distances from the anchors.
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {80, 100}, {380, 160}, {10, 20}, {-10, -20}},
      // Anchored to the top-right corner, pivot there too.
      {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 30}, {415, 245}, {50, 30}, {-55, -35}, {-5, -5}},
      // Centre anchor, pivot at the lower-left corner.
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 0}, {30, 30}, {280, 180}, {30, 30}, {10, 0}, {40, 30}},
      // Horizontal stretch on the bottom edge.
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {0, 40}, {70, 92}, {400, 40}, {-200 + 200, 12}, {0, 52}},
  };
  for (const Case& c : cases) {
    auto* child = UiTest::Box("Child", panel->gameObject(), {}, {});
    child->SetAnchorMin(c.anchorMin);
    child->SetAnchorMax(c.anchorMax);
    child->SetPivot(c.pivot);
    child->SetSizeDelta(c.sizeDelta);
    child->SetAnchoredPosition(c.anchored);
    auto corners = child->GetWorldCorners();
    ExpectVec(Vector2(corners[0]), c.worldMin, "lower-left corner");
    ExpectVec(child->Size(), c.size, "size");
    ExpectVec(child->OffsetMin(), c.offsetMin, "offsetMin");
    ExpectVec(child->OffsetMax(), c.offsetMax, "offsetMax");
    // Writing the offsets back gives the same placement.
    child->SetOffsetMin(c.offsetMin + Vector2{1, 2});
    // The two offsets move by different amounts, so size and position are checked apart: the size
    // grows by (3 − 1, 4 − 2) = (2, 2), while the lower-left corner follows offsetMin alone, by
    // (1, 2).
    child->SetOffsetMax(c.offsetMax + Vector2{3, 4});
    ExpectVec(child->Size(), c.size + Vector2{2, 2}, "size after offsets");
    ExpectVec(Vector2(child->GetWorldCorners()[0]), c.worldMin + Vector2{1, 2}, "corner after offsets");
    Engine::GameObject::Destroy(child->gameObject());
    h.Step();
  }
}

TEST(Layout, ParentSizeChangesMoveAndStretchTheChildren) {
  Support::Harness h;
  auto* canvas = UiTest::MakeCanvas();
  auto* panel = UiTest::Box("Panel", canvas, {0, 0}, {200, 100});
  auto* bar = UiTest::Box("Bar", panel->gameObject(), {}, {});
  // Both anchors lie on the panel's top edge and the pivot on the bar's own top, so the bar hangs
  // from that edge. sizeDelta.x is then a margin on the stretched width (300 − 10 = 290) and
  // sizeDelta.y the plain height.
  bar->SetAnchorMin({0, 1});
  bar->SetAnchorMax({1, 1});
  bar->SetPivot({0.5f, 1});
  bar->SetSizeDelta({-10, 20});
  EXPECT_NEAR(bar->GetWorldCorners()[1].y, 100, 1e-3);
  panel->SetSizeDelta({300, 400});
  auto corners = bar->GetWorldCorners();
  EXPECT_NEAR(corners[1].y, 400, 1e-3);  // still on the top edge
  EXPECT_NEAR(corners[2].x - corners[1].x, 290, 1e-3);
}

TEST(Layout, AMoveFromOutsideTheLayoutBecomesTheAnchoredPosition) {
  Support::Harness h;
  auto* canvas = UiTest::MakeCanvas();
  auto* box = UiTest::Box("Box", canvas, {10, 10}, {50, 50});
  Vector3 p = box->LocalPosition();
  box->SetLocalPosition({p.x + 5, p.y - 3, p.z});  // as an animation would
  // The outside move is taken over during the frame: (10 + 5, 10 − 3) becomes (15, 7). Without
  // that, the anchored position would still say (10, 10) and disagree with where the box is.
  h.Step();
  ExpectVec(box->AnchoredPosition(), {15, 7}, "adopted");
  EXPECT_NEAR(box->GetWorldCorners()[0].x, 15, 1e-3);
  box->SetAnchoredPosition({0, 0});
  EXPECT_NEAR(box->GetWorldCorners()[0].x, 0, 1e-3);
}

TEST(Layout, ScalersSetTheCanvasScaleFromTheScreen) {
  Support::Harness h;
  auto* canvasGo = UiTest::MakeCanvas();
  auto* scaler = canvasGo->AddComponent<Engine::CanvasScaler>();
  auto* canvas = canvasGo->GetComponent<Engine::Canvas>();
  struct Case {
    Engine::CanvasScaler::ScaleMode mode;
    Vector2 reference;
    float match;
    float expected;
  };
  // On a 540 × 960 screen, match 0 uses the width alone, 540 / 800 = 0.675, and match 1 the height
  // alone, 960 / 600 = 1.6. Half way is their geometric mean, √(0.675 × 1.6) ≈ 1.039, not the
  // average 1.1375. ConstantPixelSize ignores the reference.
  const Case cases[] = {
      {Engine::CanvasScaler::ScaleMode::ConstantPixelSize, {800, 600}, 0, 1},
      {Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize, {800, 600}, 0, 540.f / 800},
      {Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize, {800, 600}, 1, 960.f / 600},
      {Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize, {800, 600}, 0.5f, std::sqrt(540.f / 800 * 960.f / 600)},
  };
  for (const Case& c : cases) {
    scaler->uiScaleMode = c.mode;
    scaler->referenceResolution = c.reference;
    scaler->matchWidthOrHeight = c.match;
    h.Step();
    EXPECT_NEAR(canvas->scaleFactor, c.expected, 1e-4);
    // The canvas covers the screen in its own units.
    ExpectVec(canvas->Rect()->Size(), {540 / c.expected, 960 / c.expected}, "canvas size");
    EXPECT_NEAR(canvas->Rect()->GetWorldCorners()[2].x, 540, 1e-2);
  }
  // Switching the scaler off must undo the 1.039 of the last case at once; no frame is stepped
  // before the check.
  scaler->SetEnabled(false);
  EXPECT_EQ(canvas->scaleFactor, 1);
}

TEST(Layout, AnImageAnchoredToACornerStaysThereWhenTheWindowIsResized) {
  Support::Harness h;
  Engine::Graphics::SetDevice(Engine::CreateSdlOffscreenDevice(540, 960));
  auto* canvas = UiTest::MakeCanvas();
  auto* rt = UiTest::Box("Corner", canvas, {}, {40, 30});
  rt->SetAnchorMin({1, 1});
  rt->SetAnchorMax({1, 1});
  rt->SetPivot({1, 1});
  rt->SetAnchoredPosition({-10, -10});
  auto* image = rt->gameObject()->AddComponent<Engine::UI::Image>();
  image->color = {0, 1, 0, 1};

  // The green box's pixel extent in the frame (device rows from the top).
  auto greenBox = [] {
    auto frame = Engine::Graphics::Device()->ReadPixels();
    // Start values no frame can give: without a green pixel they stay as they are, and the
    // comparison fails.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    for (int y = 0; y < frame->height; ++y) {
      for (int x = 0; x < frame->width; ++x) {
        const std::uint8_t* p = &frame->rgba[(static_cast<size_t>(y) * frame->width + x) * 4];
        if (p[1] > 200 && p[0] < 50 && p[2] < 50) {
          left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
      }
    }
    return std::array<int, 4>{left, right, top, bottom};
  };
  h.Step();
  // The box ends 10 px short of the right and top edges. Its 40 columns are 490 to 529 and its 30
  // rows 10 to 39, both ends inclusive, hence 11 rather than 10.
  EXPECT_EQ(greenBox(), (std::array<int, 4>{540 - 50, 540 - 11, 10, 39}));

  Engine::PlatformEvent resize;
  resize.type = Engine::PlatformEvent::Type::Resize;
  resize.width = 800;
  resize.height = 600;
  // The event carries the new size to the engine and the new device gives a frame of that size.
  // Both are in place before the step, or layout and pixels would disagree.
  h.Push(resize);
  Engine::Graphics::SetDevice(Engine::CreateSdlOffscreenDevice(800, 600));  // as the window does
  h.Step();
  auto corners = rt->GetWorldCorners();
  EXPECT_NEAR(corners[2].x, 790, 1e-3);
  EXPECT_NEAR(corners[2].y, 590, 1e-3);
  EXPECT_EQ(greenBox(), (std::array<int, 4>{800 - 50, 800 - 11, 10, 39}));
  Engine::Graphics::SetDevice(nullptr);
}

TEST(Layout, SceneFilesAuthorLayoutsAndCopiesKeepThem) {
  Support::Harness h;
  h.LoadScene(R"(<scene>
    <object name="Canvas">
      <component type="RectTransform"/>
      <component type="Canvas"><sortingOrder>3</sortingOrder></component>
      <object name="Panel">
        <component type="RectTransform">
          <anchorMin>0 1</anchorMin><anchorMax>1 1</anchorMax><pivot>0.5 1</pivot>
          <anchoredPosition>0 -20</anchoredPosition><sizeDelta>-40 100</sizeDelta>
        </component>
        <component type="Image"><color>#FF000080</color><type>Filled</type>
          <fillMethod>Horizontal</fillMethod><fillAmount>0.25</fillAmount></component>
      </object>
    </object>
  </scene>)");
  h.Step();
  // The RectTransform in the scene must have become the object's own transform, not a component
  // beside a plain one. Otherwise the cast gives null, and the assertion stops the test before it
  // is used.
  auto* panel = dynamic_cast<RectTransform*>(h.Find("Canvas/Panel")->transform());
  ASSERT_NE(panel, nullptr);
  auto corners = panel->GetWorldCorners();
  // The top edge is at 960 − 20 = 940. The width is 540 − 40 = 500, centred, so it runs from x =
  // 20 to 520.
  EXPECT_NEAR(corners[1].x, 20, 1e-3);
  EXPECT_NEAR(corners[1].y, 940, 1e-3);
  EXPECT_NEAR(corners[2].x, 520, 1e-3);
  EXPECT_EQ(h.Find("Canvas")->GetComponent<Engine::Canvas>()->sortingOrder, 3);
  auto* image = panel->gameObject()->GetComponent<Engine::UI::Image>();
  EXPECT_EQ(image->type, Engine::UI::Image::Type::Filled);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);

  auto* copy = Engine::Instantiate(panel->gameObject(), h.Find("Canvas")->transform());
  auto* copyRt = dynamic_cast<RectTransform*>(copy->transform());
  ASSERT_NE(copyRt, nullptr);
  ExpectVec(copyRt->SizeDelta(), {-40, 100}, "copied size");
  ExpectVec(copyRt->AnchorMin(), {0, 1}, "copied anchor");
  // The copy hangs under the same canvas, so equal layout values must give the same place as the
  // original's.
  EXPECT_NEAR(copyRt->GetWorldCorners()[1].y, 940, 1e-3);
}

}  // namespace
