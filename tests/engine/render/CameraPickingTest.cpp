// Cameras without drawing: conversions between world and screen, the main camera, rays, and
// picking 2D boxes nearest first.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/Harness.h"

namespace {

using Engine::Camera;
using Engine::Vector3;

// Gives the numbers the tests below rely on: aspect 540 / 960 = 0.5625 and screen centre (270,
// 480).
Engine::EngineConfig Portrait() {
  Engine::EngineConfig c;
  c.screenWidth = 540;
  c.screenHeight = 960;
  return c;
}

Camera* MakeCamera(const char* name, bool ortho, Vector3 pos) {
  auto* go = Engine::GameObject::Create(name);
  go->transform()->SetPosition(pos);
  auto* cam = go->AddComponent<Camera>();
  cam->orthographic = ortho;
  return cam;
}

void ExpectNear(Vector3 a, Vector3 b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(CameraMath, WorldAndScreenRoundTrip) {
  Support::Harness h(Portrait());
  for (bool ortho : {true, false}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    Camera* cam = MakeCamera("Cam", ortho, {1, 2, -20});
    cam->fieldOfView = 39.15f;
    // The turn makes the camera's axes differ from the world's, so a conversion that ignored
    // rotation would fail.
    cam->transform()->SetEulerAngles({0, 10, 0});
    EXPECT_EQ(cam->pixelWidth(), 540);
    EXPECT_EQ(cam->pixelHeight(), 960);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5625f);
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{3, -4, 5}, Vector3{-2, 7, -10}}) {
      // The z of a screen point is its distance along the view axis, which the way back needs to
      // recover the world point.
      Vector3 s = cam->WorldToScreenPoint(p);
      ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-3f);
    }
    // The camera's own axis lands on the centre of the screen.
    Vector3 ahead = cam->transform()->Position() + cam->transform()->Forward() * 7;
    ExpectNear(cam->WorldToScreenPoint(ahead), {270, 480, 7}, 1e-3f);
    Engine::GameObject::Destroy(cam->gameObject());
    h.Step();
  }
}

TEST(CameraMath, PerspectiveFitOfTheGuitar) {
  // A guitar 8 wide, 20 in front of the camera: at fov 2·atan(7.111/20) it fills the width.
  Support::Harness h(Portrait());
  Camera* cam = MakeCamera("Cam", false, {0, 0, -20});
  // Half the width over the aspect is the half height, 4 / 0.5625 = 7.111, and 57.29578 turns
  // radians into degrees: about 39.15.
  cam->fieldOfView = 2 * std::atan(0.5f * 8 / 0.5625f / 20) * 57.29578f;
  EXPECT_NEAR(cam->WorldToScreenPoint({-4, 0, 0}).x, 0, 0.05);
  EXPECT_NEAR(cam->WorldToScreenPoint({4, 0, 0}).x, 540, 0.05);
  // Setting the aspect explicitly changes the fit; resetting goes back to the viewport's.
  cam->SetAspect(1);
  // With aspect 1 the half width grows to 7.111, so x = 4 lies 0.5625 of the way from centre to
  // edge, at about 421.9.
  EXPECT_NEAR(cam->WorldToScreenPoint({4, 0, 0}).x, 270 + 270 * 0.5625f, 0.05);
  cam->ResetAspect();
  EXPECT_FLOAT_EQ(cam->aspect(), 0.5625f);
}

TEST(CameraMath, MainCameraAndDepthOrder) {
  Support::Harness h(Portrait());
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* ui = MakeCamera("UICamera", true, {});
  ui->depth = 5;
  Camera* named = MakeCamera("Main Camera", true, {});
  named->depth = -1;
  // The name "Main Camera" wins although the other camera has the higher depth.
  EXPECT_EQ(Camera::Main(), named);
  Camera* marked = MakeCamera("Game", false, {});
  // The flag outranks the name.
  marked->isMain = true;
  EXPECT_EQ(Camera::Main(), marked);
  // A disabled camera drops out of both Main and AllCameras, which lists the rest by rising depth.
  marked->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), named);
  auto all = Camera::AllCameras();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], named);
  EXPECT_EQ(all[1], ui);
}

TEST(CameraMath, ScreenResizeMovesTheScreenCentre) {
  Support::Harness h(Portrait());
  Camera* cam = MakeCamera("Cam", true, {0, 0, -10});
  Engine::PlatformEvent e;
  e.type = Engine::PlatformEvent::Type::Resize;
  e.width = 960;
  e.height = 540;
  h.Push(e);
  h.Step();
  EXPECT_EQ(cam->pixelWidth(), 960);
  // The centre is now half of 960 by 540; z stays 10, the distance from the camera.
  ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {480, 270, 10}, 1e-3f);
}

Engine::BoxCollider2D* MakeBox(const char* name, Vector3 pos, Engine::Vector2 size) {
  auto* go = Engine::GameObject::Create(name);
  go->transform()->SetPosition(pos);
  auto* box = go->AddComponent<Engine::BoxCollider2D>();
  box->size = size;
  return box;
}

TEST(Picking, ScreenPointHitsBoxesNearestFirst) {
  Support::Harness h(Portrait());
  for (bool ortho : {true, false}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    Camera* cam = MakeCamera("Cam", ortho, {0, 0, -10});
    // Far spans -2 to 2 on both axes. In perspective the ray through (1.2, 0.3) has spread to
    // (1.8, 0.45) at its depth, still inside, so both projections hit it.
    auto* far = MakeBox("Far", {0, 0, 5}, {4, 4});
    auto* near = MakeBox("Near", {1, 0, 0}, {1, 1});
    auto* off = MakeBox("Off", {-3, 3, 0}, {0.5f, 0.5f});
    Vector3 s = cam->WorldToScreenPoint({1.2f, 0.3f, 0});
    auto hits = Engine::BoxCollider2D::HitsAtScreenPoint(*cam, {s.x, s.y});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_EQ(hits[1].collider, far);
    EXPECT_NEAR(hits[0].point.x, 1.2f, 1e-3);
    EXPECT_NEAR(hits[0].point.y, 0.3f, 1e-3);
    // Just outside the small box (its offset moves it); disabled boxes are not hit.
    near->offset = {1, 0};
    // The offset moves the small box from 0.5–1.5 to 1.5–2.5 in x, so 1.2 misses it and only Far
    // is left.
    EXPECT_EQ(Engine::BoxCollider2D::HitsAtScreenPoint(*cam, {s.x, s.y}).size(), 1u);
    near->offset = {};
    near->SetEnabled(false);
    EXPECT_EQ(Engine::BoxCollider2D::HitsAtScreenPoint(*cam, {s.x, s.y}).size(), 1u);
    // A rotated, scaled box: its size is in its own axes.
    off->transform()->SetEulerAngles({0, 0, 45});
    // The box is now 2 long and 0.5 high along its turned axes. Both points below lie about 0.85
    // from its centre: within the half length of 1 along the diagonal, but beyond the half height
    // of 0.25 across it.
    off->transform()->SetLocalScale({4, 1, 1});
    Vector3 alongDiagonal = cam->WorldToScreenPoint({-3 + 0.6f, 3 + 0.6f, 0});
    EXPECT_EQ(Engine::BoxCollider2D::HitsAtScreenPoint(*cam, {alongDiagonal.x, alongDiagonal.y}).size(), 1u);
    Vector3 across = cam->WorldToScreenPoint({-3 - 0.6f, 3 + 0.6f, 0});
    EXPECT_TRUE(Engine::BoxCollider2D::HitsAtScreenPoint(*cam, {across.x, across.y}).empty());
    // All four objects go before the next projection's round, since leftover boxes would change
    // its hit counts.
    for (auto* o : {cam->gameObject(), far->gameObject(), near->gameObject(), off->gameObject()}) {
      Engine::GameObject::Destroy(o);
    }
    h.Step();
  }
}

TEST(Picking, RayFromTheScreenStartsAtTheNearPlane) {
  Support::Harness h(Portrait());
  Camera* cam = MakeCamera("Cam", false, {0, 0, -10});
  Engine::Ray ray = cam->ScreenPointToRay({270, 480});
  ExpectNear(ray.origin, {0, 0, -10 + cam->nearClipPlane}, 1e-4f);
  ExpectNear(ray.direction, {0, 0, 1}, 1e-5f);
  Engine::Ray corner = cam->ScreenPointToRay({540, 960});
  // Dividing by direction.z turns a depth along the view axis into a length along the slanted ray,
  // so the point lands on the plane z = 0.
  Vector3 at = corner.GetPoint((10 - cam->nearClipPlane) / corner.direction.z);
  // Expects a default field of view of 60 degrees: half of it at distance 10 gives a half height
  // of about 5.77 and a half width of about 3.25.
  float halfH = 10 * std::tan(30 * 3.14159265f / 180);
  ExpectNear(at, {halfH * 0.5625f, halfH, 0}, 1e-3f);
}

}  // namespace
