// Camera and world canvases: drawn with their camera, picked through it (perspective too).
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/InputInjection.h"
#include "sdl2/SdlRenderDevice.h"
#include "support/Harness.h"

using Engine::Vector2;

namespace {

struct Scene {
  Engine::Camera* camera = nullptr;
  Engine::GameObject* worldPanel = nullptr;
  Engine::GameObject* cameraPanel = nullptr;
};

// A perspective camera at z = -10 looking at a 4 × 2 world canvas on z = 0, and a camera
// canvas with a 100 × 100 box in its lower-left corner.
Scene Build() {
  Scene s;
  auto* camGo = Engine::GameObject::Create("MainCamera");
  s.camera = camGo->AddComponent<Engine::Camera>();
  s.camera->orthographic = false;
  s.camera->fieldOfView = 60;
  s.camera->backgroundColor = {0, 0, 0, 1};
  camGo->transform()->SetPosition({0, 0, -10});

  auto* world = UiTest::MakeCanvas("WorldCanvas", Engine::Canvas::RenderMode::WorldSpace);
  auto* worldRt = dynamic_cast<Engine::RectTransform*>(world->transform());
  worldRt->SetSizeDelta({4, 2});
  s.worldPanel = UiTest::Target("WorldPanel", world, {0, 0}, {4, 2});
  s.worldPanel->GetComponent<Engine::UI::Image>()->color = {0, 1, 0, 1};

  auto* screen = UiTest::MakeCanvas("CameraCanvas", Engine::Canvas::RenderMode::ScreenSpaceCamera);
  screen->GetComponent<Engine::Canvas>()->worldCamera = s.camera;
  s.cameraPanel = UiTest::Target("CameraPanel", screen, {0, 0}, {100, 100});
  s.cameraPanel->GetComponent<Engine::UI::Image>()->color = {1, 0, 0, 1};
  return s;
}

TEST(CanvasModes, WorldCanvasesArePickedThroughTheirCamera) {
  Support::Harness h;
  Scene s = Build();
  auto& es = Engine::EventSystem::Get();
  auto centre = Engine::InputInjection::ScreenCenterOf(s.worldPanel);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->x, 270, 0.5);
  EXPECT_NEAR(centre->y, 480, 0.5);
  EXPECT_EQ(es.Raycast(*centre), s.worldPanel);
  // The canvas is 4 units wide at distance 10: at 60° over 960 px, one unit is about 83 px.
  float unit = 480 / std::tan(30 * 3.14159265f / 180) / 10;
  EXPECT_EQ(es.Raycast(*centre + Vector2{1.9f * unit, 0}), s.worldPanel);
  EXPECT_EQ(es.Raycast(*centre + Vector2{2.1f * unit, 0}), nullptr);
  // The camera canvas is laid out in screen pixels and in front of the world.
  EXPECT_EQ(es.Raycast({50, 50}), s.cameraPanel);
}

TEST(CanvasModes, CameraAndWorldCanvasesAreDrawnWithTheirCamera) {
  Support::Harness h;
  Engine::Graphics::SetDevice(Engine::CreateSdlOffscreenDevice(540, 960));
  Build();
  h.Step();
  auto frame = Engine::Graphics::Device()->ReadPixels();
  ASSERT_TRUE(frame);
  auto at = [&](int x, int yUp) {
    const std::uint8_t* p = &frame->rgba[(static_cast<size_t>(959 - yUp) * 540 + x) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(at(270, 480), (std::array<int, 3>{0, 255, 0}));  // the world panel
  EXPECT_EQ(at(50, 50), (std::array<int, 3>{255, 0, 0}));    // the camera canvas box
  EXPECT_EQ(at(270, 900), (std::array<int, 3>{0, 0, 0}));    // the camera's background
  Engine::Graphics::SetDevice(nullptr);
}

}  // namespace
