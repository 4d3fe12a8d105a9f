// Placing and sizing world objects by the orthographic camera's view: pinned to its edges, scaled
// with its width, a background grown to cover it, the camera widened on tall screens, and a
// rectangle stretched to it; on the real frame loop and on several screen shapes.
#include <gtest/gtest.h>

#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "support/Harness.h"
#include "util/ScreenRelativePosition.h"

namespace {

using Edge = Zorvan::Utils::ScreenRelativePosition;
using Engine::Vector3;

Engine::EngineConfig Screen(int width, int height) {
  Engine::EngineConfig config;
  config.screenWidth = width;
  config.screenHeight = height;
  return config;
}

// A camera of orthographic size 5 at (x, y) and a one-unit square sprite centred on its pivot.
std::string Scene(Vector3 camera, const std::string& pinned, const std::string& extra = "") {
  return "<scene><object name=\"Main Camera\" position=\"" + std::to_string(camera.x) + " " +
         std::to_string(camera.y) +
         " -10\"><component type=\"Camera\"><orthographicSize>5</orthographicSize>"
         "<isMain>true</isMain></component></object>" +
         pinned + extra + "</scene>";
}

class LayoutTest : public testing::Test {
 protected:
  explicit LayoutTest(Engine::EngineConfig config = {}) : h(config) {
    Engine::Log::SetEcho(false);
    h.Assets().Write(
        "Sprites/Square.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100"/></svg>)");
  }
  ~LayoutTest() override { Engine::Log::SetEcho(true); }
  Vector3 PositionOf(const char* path) { return h.Find(path)->transform()->Position(); }

  Support::Harness h;
  Engine::LogCapture log;
};

std::string Pinned(const char* hEdge, float hMargin, const char* vEdge, float vMargin,
                   bool whilePlaying = false) {
  return "<object name=\"Bar\" position=\"3 3 0\"><component type=\"SpriteRenderer\"><sprite "
         "res=\"Sprites/Square\"/>"
         "</component><component type=\"ScreenRelativePosition\"><horizontalEdge>" +
         std::string(hEdge) + "</horizontalEdge><horizontalMargin>" + std::to_string(hMargin) +
         "</horizontalMargin><verticalEdge>" + vEdge + "</verticalEdge><verticalMargin>" +
         std::to_string(vMargin) +
         "</verticalMargin>"
         "<enabledWhilePlaying>" +
         (whilePlaying ? "true" : "false") + "</enabledWhilePlaying></component></object>";
}

// 540 × 960: S = 5, A = 0.5625, so the view's half-width is 2.8125.
TEST_F(LayoutTest, AnObjectIsPinnedToTheViewsEdgesAfterItsFirstFrame) {
  struct Case {
    const char *hEdge, *vEdge;
    float hMargin, vMargin;
    Vector3 camera, expected;
  };
  const Case cases[] = {
      {"TOP", "CENTER", 0.5f, 0, {0, 0}, {0, 4, 0}},
      {"BOTTOM", "RIGHT", 0.5f, 0.25f, {0, 0}, {2.0625f, -4, 0}},
      {"TOP", "LEFT", 0.5f, 0, {2, 10}, {-0.3125f, 14, 0}},
      {"CENTER", "CENTER", 1, -1, {2, 10}, {1, 11, 0}},
      // One axis left alone: the other is placed without the camera's offset.
      {"TOP", "NONE", 0.5f, 0, {2, 10}, {3, 4, 0}},
      {"NONE", "RIGHT", 0, 0.25f, {2, 10}, {2.0625f, 3, 0}},
      {"NONE", "NONE", 1, 1, {2, 10}, {3, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hEdge) + " " + std::to_string(c.hMargin) + ", " + c.vEdge + " " +
                 std::to_string(c.vMargin));
    h.LoadScene(Scene(c.camera, Pinned(c.hEdge, c.hMargin, c.vEdge, c.vMargin)));
    EXPECT_EQ(PositionOf("Bar"), (Vector3{3, 3, 0}));  // nothing before the first frame
    h.Step();
    const Vector3 p = PositionOf("Bar");
    EXPECT_NEAR(p.x, c.expected.x, 1e-5);
    EXPECT_NEAR(p.y, c.expected.y, 1e-5);
  }
}

// After its first frame it rests, looks once more 1 s of game time later, then stays put unless
// told to keep checking.
TEST_F(LayoutTest, ItPlacesAgainOnceAfterASecondAndThenOnlyWhenAsked) {
  h.LoadScene(Scene({0, 0}, Pinned("TOP", 0.5f, "CENTER", 0)));
  h.Step();
  auto* pin = h.Find("Bar")->GetComponent<Edge>();
  EXPECT_FALSE(pin->Enabled());
  pin->horizontalMargin = 1;
  h.Step(50);
  EXPECT_NEAR(PositionOf("Bar").y, 4, 1e-5);
  h.Step(20);  // past end of the first frame + 1 s
  EXPECT_NEAR(PositionOf("Bar").y, 3.5f, 1e-5);
  pin->horizontalMargin = 2;
  h.Step(120);
  EXPECT_NEAR(PositionOf("Bar").y, 3.5f, 1e-5);
  pin->RefreshPosition();
  EXPECT_NEAR(PositionOf("Bar").y, 2.5f, 1e-5);

  // Kept checking, it follows the camera.
  h.LoadScene(Scene({0, 0}, Pinned("BOTTOM", 0, "LEFT", 0, true)));
  h.Step();
  h.Find("Main Camera")->transform()->SetPosition({1, -2, -10});
  h.Step();
  EXPECT_NEAR(PositionOf("Bar").x, 1 - 2.8125f + 0.5f, 1e-5);
  EXPECT_NEAR(PositionOf("Bar").y, -2 - 5 + 0.5f, 1e-5);
}

// The size a camera gets: 0.5625 / aspect × 5.12 on screens taller than 9:16, the authored one
// otherwise, and the authored one when the view has no width.
TEST(TallScreen, TheCameraIsWidenedOnlyOnScreensTallerThanNineBySixteen) {
  struct Case {
    int width, height;
    float viewportWidth;
    float size;
    const char* logged;
  };
  const Case cases[] = {{1080, 2340, 1, 6.24f, "baseSize: 6.24"},
                        {1080, 2160, 1, 5.76f, "baseSize: 5.76"},
                        {540, 960, 1, 5.12f, nullptr},
                        {1536, 2048, 1, 5.12f, nullptr},
                        {1920, 1080, 1, 5.12f, nullptr},
                        {1080, 2340, 0, 5.12f, nullptr}};
  Engine::Log::SetEcho(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " viewport " +
                 std::to_string(c.viewportWidth));
    Support::Harness h(Screen(c.width, c.height));
    Engine::LogCapture log;
    h.LoadScene(
        "<scene><object name=\"Map Camera\"><component type=\"Camera\"><orthographicSize>5.12"
        "</orthographicSize><rect>0 0 " +
        std::to_string(c.viewportWidth) +
        " 1</rect></component>"
        "<component type=\"TallScreenCameraScaler\"/></object></scene>");
    auto* camera = h.Find("Map Camera")->GetComponent<Engine::Camera>();
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), c.size);
    if (c.logged) {
      EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, c.logged));
      EXPECT_NEAR(2 * camera->OrthographicSize() * camera->aspect(), 5.76f, 1e-4);
    } else {
      EXPECT_FALSE(log.Contains(Engine::LogLevel::Info, "baseSize"));
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "TallScreenCameraScaler"),
              c.viewportWidth == 0 ? 1 : 0);
  }
  Engine::Log::SetEcho(true);
}

// A one-unit square grown over a view of size 5: up to the height first, then to the width on a
// wide screen; one already larger keeps its scale; one with nothing to show is left alone.
TEST(FillCamera, ABackgroundGrowsUniformlyUntilItCoversTheView) {
  struct Case {
    int width, height;
    const char* sprite;
    Vector3 scale, expected;
  };
  const Case cases[] = {
      {540, 960, "Sprites/Square", {1, 1, 4}, {10, 10, 1}},
      {1920, 1080, "Sprites/Square", {1, 1, 1}, {17.777779f, 17.777779f, 1}},
      {540, 960, "Sprites/Square", {20, 30, 3}, {20, 30, 1}},
      {540, 960, "", {2, 2, 2}, {2, 2, 2}},
  };
  Engine::Log::SetEcho(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + c.sprite);
    Support::Harness h(Screen(c.width, c.height));
    h.Assets().Write(
        "Sprites/Square.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100"/></svg>)");
    Engine::LogCapture log;
    const std::string sprite = *c.sprite ? std::string("<sprite res=\"") + c.sprite + "\"/>" : "";
    h.LoadScene(Scene(
        {0, 0}, "<object name=\"Bg\" position=\"1 2 7\" scale=\"" + std::to_string(c.scale.x) +
                    " " + std::to_string(c.scale.y) + " " + std::to_string(c.scale.z) +
                    "\"><component type=\"SpriteRenderer\">" + sprite +
                    "</component><component type=\"ScaleSpriteToFillCamera\"/></object>"));
    const Vector3 scale = h.Find("Bg")->transform()->LocalScale();
    EXPECT_NEAR(scale.x, c.expected.x, 1e-4);
    EXPECT_NEAR(scale.y, c.expected.y, 1e-4);
    EXPECT_EQ(scale.z, c.expected.z);
    if (*c.sprite) {
      EXPECT_EQ(h.Find("Bg")->transform()->Position(), (Vector3{0, 0, 7}));
    } else {
      EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "cannot measure Bg"));
    }
  }
  Engine::Log::SetEcho(true);
}

TEST_F(LayoutTest, AnObjectScalesWithTheViewsWidth) {
  h.LoadScene(Scene(
      {0, 0},
      R"(<object name="Panel" scale="2 2 2"><component type="ScreenRelativeScale"/></object>)"));
  h.Step();
  const float factor = 0.5625f * 5 / 10.24f;
  EXPECT_NEAR(h.Find("Panel")->transform()->LocalScale().x, 2 * factor, 1e-6);
  EXPECT_NEAR(h.Find("Panel")->transform()->LocalScale().z, 2 * factor, 1e-6);
}

// A world-space rectangle at 1/100 scale: the view is 5.625 × 10 world units.
TEST_F(LayoutTest, ARectangleStretchesToItsShareOfTheView) {
  h.LoadScene(Scene({0, 0}, R"(
    <object name="Wide" scale="0.01 0.01 1"><component type="RectTransform"><sizeDelta>10 10</sizeDelta></component>
      <component type="StretchToCameraSize"><isStretchHorizontal>true</isStretchHorizontal>
        <isStretchVertical>true</isStretchVertical><percentageFillVertical>0.5</percentageFillVertical></component></object>
    <object name="Later" scale="0.01 0.01 1"><component type="RectTransform"><sizeDelta>10 10</sizeDelta></component>
      <component type="StretchToCameraSize"><inAwake>false</inAwake><inStart>true</inStart>
        <isStretchHorizontal>true</isStretchHorizontal></component></object>
    <object name="Flat" scale="0 0.01 1"><component type="RectTransform"><sizeDelta>10 10</sizeDelta></component>
      <component type="StretchToCameraSize"><isStretchHorizontal>true</isStretchHorizontal></component></object>)"));
  auto size = [this](const char* path) {
    return dynamic_cast<Engine::RectTransform*>(h.Find(path)->transform())->Size();
  };
  EXPECT_NEAR(size("Wide").x, 562.5f, 1e-3);
  EXPECT_NEAR(size("Wide").y, 500, 1e-3);
  EXPECT_EQ(size("Later").x, 10);
  h.Step();
  EXPECT_NEAR(size("Later").x, 562.5f, 1e-3);
  EXPECT_EQ(size("Flat").x, 10);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "cannot size Flat"));
}

}  // namespace
