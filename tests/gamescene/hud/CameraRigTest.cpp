// The camera fitted to the real guitar when the guitar lays out its lanes: on a 540 × 960 phone
// and on a wide screen, the outer lane edges land on the screen's edges.
#include <gtest/gtest.h>

#include <string>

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

TEST(CameraRig, GuitarFillsTheScreenWidthOnAPhoneAndOnAWideScreen) {
  const struct {
    int width, height;
    float guitarY, fov;
  } cases[] = {{540, 960, -7.6111f, 39.1463f}, {960, 540, -3.75f, 12.8376f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    Support::Harness h(Screen(c.width, c.height));
    Engine::MemoryStore store;
    Engine::Prefs::SetStore(&store);
    int refits = 0;
    Engine::Subscription s = CameraController::OnUpdate.Add([&] { ++refits; });
    h.LoadScene(RigScene());
    auto* guitar = Engine::FindObjectOfType<GuitarController>();
    auto* camera = Engine::FindObjectOfType<CameraController>()->mainCamera.Get();
    ASSERT_NE(camera, nullptr);
    h.Step();  // the guitar lays out its lanes when it starts
    EXPECT_EQ(refits, 1);
    ASSERT_FLOAT_EQ(guitar->Width(), 8.f);
    EXPECT_NEAR(guitar->transform()->Position().y, c.guitarY, 1e-3f);
    EXPECT_NEAR(camera->FieldOfView(), c.fov, 1e-3f);
    // The lanes' outer edges at the guitar's depth are the screen's left and right edges.
    const Engine::Vector3 left =
        camera->WorldToScreenPoint(guitar->transform()->TransformPoint({-4, 3, 0}));
    const Engine::Vector3 right =
        camera->WorldToScreenPoint(guitar->transform()->TransformPoint({4, 3, 0}));
    EXPECT_NEAR(left.x, 0, 0.5f);
    EXPECT_NEAR(right.x, static_cast<float>(c.width), 0.5f);
    CameraController::OnUpdate.Remove(s);
    Engine::Prefs::SetStore(nullptr);
  }
}

}  // namespace
}  // namespace HudTesting
