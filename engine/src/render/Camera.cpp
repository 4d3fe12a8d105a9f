// Cameras: matrices, viewport, conversions between world and screen, and the main camera.
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "RenderService.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace Engine {

// Maps between world, clip and screen space for each camera and picks which cameras are in use.
// The matrices are worked out on demand from the transform and the reflected fields, and
// CameraView freezes them for one target size. Enabled cameras sit in the render service's list,
// which AllCameras sorts by depth and Main searches.
ENGINE_REGISTER_COMPONENT(Camera);

namespace {
// World forward is +z while the projection looks along -z, so the view matrix mirrors z.
Matrix4x4 FlipZ() {
  Matrix4x4 m;
  m.m[2][2] = -1;
  return m;
}
}  // namespace

void Camera::Reflect(Reflector& r) {
  r.Field("orthographic", orthographic);
  r.Field("orthographicSize", orthographicSize);
  r.Field("fieldOfView", fieldOfView);
  r.Field("nearClipPlane", nearClipPlane);
  r.Field("farClipPlane", farClipPlane);
  r.Field("depth", depth);
  r.Field("clearFlags", clearFlags);
  r.Field("backgroundColor", backgroundColor);
  r.Field("rect", rect);
  r.Field("cullingMask", cullingMask);
  r.Field("isMain", isMain);
}

void Camera::OnEnable() {
  if (auto* s = detail::RenderService::Get()) detail::AddUnique(s->cameras, this);
}
void Camera::OnDisable() {
  if (auto* s = detail::RenderService::Get()) detail::RemoveItem(s->cameras, this);
}

// The camera's rect is a fraction of the target: x 0.5 and width 0.5 on a target 1920 wide give x
// 960 and width 960.
Rect Camera::pixelRect() const {
  float w = static_cast<float>(Graphics::TargetWidth()), h = static_cast<float>(Graphics::TargetHeight());
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}
int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  if (aspectOverride_) return *aspectOverride_;
  Rect px = pixelRect();
  // A viewport without height yields 1 instead of a division by zero.
  return px.height > 0 ? px.width / px.height : 1.f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  Transform* t = transform();
  // Built with unit scale, so scaling the camera's object does not zoom the view. A point 5 units
  // ahead gets view z -5.
  return FlipZ() * Matrix4x4::TRS(t->Position(), t->Rotation(), {1, 1, 1}).Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  float a = aspect();
  if (orthographic) {
    // orthographicSize is half the visible height: 5 with aspect 1.6 shows x from -8 to 8 and y
    // from -5 to 5.
    float s = orthographicSize;
    return Matrix4x4::Ortho(-s * a, s * a, -s, s, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

CameraView Camera::View() const {
  return CameraView::Make(const_cast<Camera&>(*this), Graphics::TargetWidth(), Graphics::TargetHeight());
}

// Takes a snapshot: later changes to the camera do not reach the view. The camera pointer is not
// owned.
CameraView CameraView::Make(Camera& camera, int targetWidth, int targetHeight) {
  CameraView v;
  v.camera = &camera;
  v.orthographic = camera.orthographic;
  v.targetWidth = targetWidth;
  v.targetHeight = targetHeight;
  float w = static_cast<float>(targetWidth), h = static_cast<float>(targetHeight);
  v.viewport = {camera.rect.x * w, camera.rect.y * h, camera.rect.width * w, camera.rect.height * h};
  v.nearClip = camera.nearClipPlane;
  v.farClip = camera.farClipPlane;
  v.worldToCamera = camera.worldToCameraMatrix();
  v.projection = camera.projectionMatrix();
  // Applied right to left: world to camera first, then projection.
  v.viewProjection = v.projection * v.worldToCamera;
  v.position = camera.transform()->Position();
  v.forward = camera.transform()->Forward();
  return v;
}

Vector2 CameraView::ClipToScreen(Vector4 c) const {
  // A w of 0 is replaced by a divisor of 1 to keep the result finite. With x 1, w 2 and a viewport
  // from 0 to 800, the screen x is (0.5 + 1) * 0.5 * 800 = 600.
  float iw = c.w != 0 ? 1.f / c.w : 1.f;
  return {viewport.x + (c.x * iw + 1.f) * 0.5f * viewport.width,
          viewport.y + (c.y * iw + 1.f) * 0.5f * viewport.height};
}

float CameraView::Depth(Vector3 world) const { return Vector3::Dot(world - position, forward); }

// The returned z is the distance along the camera's forward axis, not clip depth;
// ScreenToWorldPoint expects the same measure.
Vector3 CameraView::WorldToScreen(Vector3 world) const {
  Vector4 c = viewProjection * Vector4{world.x, world.y, world.z, 1};
  Vector2 s = ClipToScreen(c);
  return {s.x, s.y, Depth(world)};
}

// Builds a whole view per call; for many points, take View() once and use its WorldToScreen.
Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return View().WorldToScreen(world); }

Vector2 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 s = WorldToScreenPoint(world);
  Rect px = pixelRect();
  return {px.width > 0 ? (s.x - px.x) / px.width : 0, px.height > 0 ? (s.y - px.y) / px.height : 0};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Rect px = pixelRect();
  float nx = px.width > 0 ? (screen.x - px.x) / px.width * 2.f - 1.f : 0;
  float ny = px.height > 0 ? (screen.y - px.y) / px.height * 2.f - 1.f : 0;
  float a = aspect();
  // Half the visible height at that depth. In perspective it grows with z: a field of view of 90
  // degrees at z 10 gives 10 * tan(45) = 10.
  float halfH = orthographic ? orthographicSize
                             : screen.z * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  Vector3 viewPoint{nx * halfH * a, ny * halfH, -screen.z};
  return worldToCameraMatrix().Inverse().MultiplyPoint3x4(viewPoint);
}

// The ray starts on the near plane, so hit distances count from there. Perspective needs a nonzero
// nearClipPlane, otherwise the near point coincides with the camera and gives no direction.
Ray Camera::ScreenPointToRay(Vector2 screen) const {
  Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  Vector3 dir = orthographic ? transform()->Forward()
                             : (nearPoint - transform()->Position()).Normalized();
  return {nearPoint, dir};
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> out;
  AllCameras(out);
  return out;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
  out.clear();
  auto* s = detail::RenderService::Get();
  if (!s) return;
  for (Camera* c : s->cameras) {
    if (!c->IsActiveAndEnabled()) continue;
    // Insertion keeps the enabling order among equal depths; there are only a few cameras.
    auto at = out.end();
    while (at != out.begin() && c->depth < (*(at - 1))->depth) --at;
    out.insert(at, c);
  }
}

// An active camera flagged isMain wins over the names; the name search is only a fallback. Null
// when neither finds one.
Camera* Camera::Main() {
  auto* s = detail::RenderService::Get();
  if (!s) return nullptr;
  for (Camera* c : s->cameras) {
    if (c->isMain && c->IsActiveAndEnabled()) return c;
  }
  for (Camera* c : s->cameras) {
    const std::string& n = c->gameObject()->name();
    if ((n == "MainCamera" || n == "Main Camera") && c->IsActiveAndEnabled()) return c;
  }
  return nullptr;
}

}  // namespace Engine
