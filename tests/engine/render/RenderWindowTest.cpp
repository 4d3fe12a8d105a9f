// The same drawing in a real window (SDL's own renderer, not the offscreen fast paths), the
// window fitted to its display, and window resizing. Skipped without a display; CTest runs it
// under xvfb-run when installed.
#include <SDL.h>

#include "RenderFixture.h"
#include "engine/Device.h"
#include "engine/LineRenderer.h"
#include "sdl2/SdlPlatform.h"

namespace RenderTest {
namespace {

class RenderWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Engine::SdlDisplayAvailable()) GTEST_SKIP() << "no display to open a window on";
  }
};

TEST(WindowFit, KeepsTheShapeWithinTheRoomAndNeverGrows) {
  const struct {
    int width, height, roomWidth, roomHeight, fittedWidth, fittedHeight;
  } cases[] = {{540, 960, 1366, 768, 432, 768},   // a laptop screen: the height decides
               {540, 960, 1920, 1080, 540, 960},  // room enough: as asked
               {540, 960, 400, 2000, 400, 711},   // a narrow room: the width decides
               {960, 540, 1366, 768, 960, 540}};
  for (const auto& c : cases) {
    const Engine::WindowSize fit = Engine::FitWindow(c.width, c.height, c.roomWidth, c.roomHeight);
    EXPECT_EQ(fit.width, c.fittedWidth) << c.roomWidth << "x" << c.roomHeight;
    EXPECT_EQ(fit.height, c.fittedHeight) << c.roomWidth << "x" << c.roomHeight;
  }
}

TEST_F(RenderWindow, SpritesLinesAndOrderMatchTheGeometry) {
  Support::Harness h(Config(200, 400));
  Engine::WindowConfig wc;
  wc.width = 200;
  wc.height = 400;
  wc.highDpi = false;
  auto device = Engine::CreateSdlWindowDevice(wc);
  ASSERT_TRUE(device);
  Engine::Graphics::SetDevice(std::move(device));
  auto* camGo = Engine::GameObject::Create("Camera");
  camGo->transform()->SetPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<Engine::Camera>();
  cam->orthographicSize = 5;
  cam->backgroundColor = Engine::Color::Black();

  auto red = Engine::GameObject::Create("Red");
  red->transform()->SetPosition({1, 2, 0});
  auto* rr = red->AddComponent<Engine::SpriteRenderer>();
  rr->sprite = RenderFixture::SolidSprite(RED, 1);
  rr->sortingOrder = 20;
  auto blue = Engine::GameObject::Create("Blue");
  blue->transform()->SetPosition({1.5f, 2, 0});
  auto* br = blue->AddComponent<Engine::SpriteRenderer>();
  br->sprite = RenderFixture::SolidSprite(BLUE, 1);
  br->sortingOrder = 10;
  auto* line = Engine::GameObject::Create("Line")->AddComponent<Engine::LineRenderer>();
  line->SetPositions({{-2, -2, 0}, {2, -2, 0}});
  line->widthMultiplier = 0.5f;
  line->SetColors(Engine::Color(0, 1, 0, 1), Engine::Color(1, 1, 0, 1));

  auto shot = Engine::Screenshot::CaptureImage();
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width, 200);
  ASSERT_EQ(shot->height, 400);
  // Red is on top: its whole box is red; blue shows only right of it.
  RenderFixture::ExpectBox(RenderFixture::BoxOf(*shot, RED), 120, 260, 160, 300);
  PixelBox blueBox = RenderFixture::BoxOf(*shot, BLUE);
  ASSERT_FALSE(blueBox.empty);
  EXPECT_NEAR(blueBox.xMin, 160, 1);
  EXPECT_NEAR(blueBox.xMax, 180, 1);
  Engine::Color32 mid = RenderFixture::At(*shot, 100, 120);
  EXPECT_NEAR(mid.r, 128, 6);
  EXPECT_NEAR(mid.g, 255, 2);
  EXPECT_NEAR(mid.b, 0, 2);
}

// A window asked larger than its display opens smaller with the same shape; the screen takes its
// size and the display's density before the first frame.
TEST_F(RenderWindow, OpensWithinTheDisplayKeepingItsShapeAndTakesItsDensity) {
  Support::Harness h(Config(540, 960));
  SDL_Rect room{};
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &room), 0);
  Engine::WindowConfig wc;
  wc.width = room.h;
  wc.height = room.h * 2;  // half as wide as high, twice as high as the display can take
  wc.highDpi = false;
  auto device = Engine::CreateSdlWindowDevice(wc);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ASSERT_TRUE(device);
  Engine::Graphics::SetDevice(std::move(device));
  EXPECT_LE(Engine::Screen::Width(), room.w);
  EXPECT_LE(Engine::Screen::Height(), room.h);
  EXPECT_GE(Engine::Screen::Height(), room.h * 9 / 10);
  EXPECT_NEAR(static_cast<double>(Engine::Screen::Width()) / Engine::Screen::Height(), 0.5, 0.01);
  // Every X server states its screen's size, a virtual one too.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::string(driver) == "x11") {
    EXPECT_GT(Engine::Screen::Dpi(), 0.f);
  }
}

TEST_F(RenderWindow, ResizingUpdatesTheScreenSize) {
  Engine::SdlPlatform platform;  // outlives the runtime and its device, as in the program
  Support::Harness h(Config(300, 400));
  Engine::WindowConfig wc;
  wc.width = 300;
  wc.height = 400;
  wc.highDpi = false;
  auto device = Engine::CreateSdlWindowDevice(wc, &platform);
  ASSERT_TRUE(device);
  Engine::RenderDevice* raw = device.get();
  Engine::Graphics::SetDevice(std::move(device));
  if (!Engine::ResizeSdlWindow(*raw, 360, 240)) GTEST_SKIP() << "the window manager refused the size";
  h.Step();
  EXPECT_EQ(Engine::Screen::Width(), 360);
  EXPECT_EQ(Engine::Screen::Height(), 240);
  EXPECT_EQ(Engine::Graphics::TargetWidth(), 360);
  auto* cam = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
  EXPECT_FLOAT_EQ(cam->aspect(), 1.5f);
}

}  // namespace
}  // namespace RenderTest
