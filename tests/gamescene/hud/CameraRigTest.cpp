// The camera fitted to the real guitar when the guitar lays out its lanes and when the screen
// changes: upright the outer lane edges land on the screen's edges, and a landscape screen shows
// as much of the neck as the upright one.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "HudFixture.h"
#include "engine/Camera.h"
#include "gamescene/PlayfieldRig.h"
#include "gamescene/guitar/GuitarController.h"
#include "gamescene/scenery/CameraController.h"

namespace HudTesting {
namespace {

Engine::EngineConfig Screen(int width, int height) {
  Engine::EngineConfig config = ConfigWithDpi(254);  // neither screen is big at this density
  config.screenWidth = width;
  config.screenHeight = height;
  return config;
}

// The camera comes first in the tree: it finds the guitar wherever the guitar is.
std::string RigScene() {
  const std::string field = PlayfieldTesting::PlayfieldScene(false);  // the guitar at the origin
  return R"(<scene><object name="Rig"><object name="MainCamera" position="0 0 -20">)"
         R"(<component type="Camera"><orthographic>false</orthographic><isMain>true</isMain></component>)"
         R"(<component type="CameraController"/></object></object>)" +
         field + "</scene>";
}

// How long a note falling on the lanes is in view before it reaches the hit line: notes come out
// at y 19 of the guitar (y 10 of a lane's path) and are hit at y 1.59, in one fall time.
float ReadingTime(const Engine::Camera& camera, const GuitarController& guitar, int screenHeight,
                  float fallTime) {
  const float hit = camera.WorldToScreenPoint(guitar.transform()->TransformPoint({0, 1.59f, 0})).y;
  const float top = camera.WorldToScreenPoint(guitar.transform()->TransformPoint({0, 19, 0})).y;
  return fallTime * std::min(1.f, (static_cast<float>(screenHeight) - hit) / (top - hit));
}

constexpr float EASY_FALL = 1.6f;

class CameraRig : public ::testing::Test {
 protected:
  void Open(int width, int height) {
    CameraController::OnUpdate.Remove(refitCount);
    refits = 0;
    harness.reset();
    harness.emplace(Screen(width, height));
    Engine::Prefs::SetStore(&store);
    refitCount = CameraController::OnUpdate.Add([this] { ++refits; });
    harness->LoadScene(RigScene());
    guitar = Engine::FindObjectOfType<GuitarController>();
    camera = Engine::FindObjectOfType<CameraController>()->mainCamera.Get();
    ASSERT_NE(camera, nullptr);
    harness->Step();  // the guitar lays out its lanes when it starts
    ASSERT_FLOAT_EQ(guitar->Width(), 8.f);
  }
  ~CameraRig() override {
    CameraController::OnUpdate.Remove(refitCount);
    Engine::Prefs::SetStore(nullptr);
  }
  // The lanes' outer edges at the guitar's depth, in screen pixels.
  std::pair<float, float> LaneEdges() const {
    return {camera->WorldToScreenPoint(guitar->transform()->TransformPoint({-4, 3, 0})).x,
            camera->WorldToScreenPoint(guitar->transform()->TransformPoint({4, 3, 0})).x};
  }

  std::optional<Support::Harness> harness;
  Engine::MemoryStore store;
  Engine::Subscription refitCount;
  int refits = 0;
  GuitarController* guitar = nullptr;
  Engine::Camera* camera = nullptr;
};

// Upright the lanes span the screen; on a screen wider than high the neck stands in the middle
// as tall as upright, so that a note is read as long before its hit line.
TEST_F(CameraRig, LanesSpanAnUprightScreenAndALandscapeOneKeepsTheUprightReadingTime) {
  const struct {
    int width, height;
    float guitarY, fov, left, right;
  } cases[] = {{540, 960, -7.6111f, 39.1463f, 0, 540},
               {960, 540, -7.6111f, 39.1463f, 328.125f, 631.875f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    Open(c.width, c.height);
    EXPECT_EQ(refits, 1);
    EXPECT_NEAR(guitar->transform()->Position().y, c.guitarY, 1e-3f);
    EXPECT_NEAR(camera->FieldOfView(), c.fov, 1e-3f);
    const auto [left, right] = LaneEdges();
    EXPECT_NEAR(left, c.left, 0.5f);
    EXPECT_NEAR(right, c.right, 0.5f);
    EXPECT_NEAR(ReadingTime(*camera, *guitar, c.height, EASY_FALL), 1.207f, 0.01f);
  }
}

// A window resized to landscape and back: the camera (and with it the scenery) is fitted again
// on the frame the new size arrives, and comes back to the first fit.
TEST_F(CameraRig, ResizedScreenIsFittedAgain) {
  Open(540, 960);
  const float fov = camera->FieldOfView();
  harness->Step(3);
  EXPECT_EQ(refits, 1);  // nothing changed, nothing refitted
  const struct { int width, height; } sizes[] = {{1366, 768}, {400, 960}, {540, 960}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.width);
    Engine::PlatformEvent resize;
    resize.type = Engine::PlatformEvent::Type::Resize;
    resize.width = size.width;
    resize.height = size.height;
    harness->Runtime().PushEvent(resize);
    const int before = refits;
    harness->Step();
    EXPECT_EQ(refits, before + 1);
    const auto [left, right] = LaneEdges();
    EXPECT_NEAR((left + right) / 2, static_cast<float>(size.width) / 2, 0.5f);
    EXPECT_GT(ReadingTime(*camera, *guitar, size.height, EASY_FALL), 1.15f);
  }
  EXPECT_NEAR(camera->FieldOfView(), fov, 1e-4f);
}

}  // namespace
}  // namespace HudTesting
