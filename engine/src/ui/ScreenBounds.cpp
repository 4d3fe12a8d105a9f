// On-screen boxes of layout rectangles and 2D boxes, through the canvases and cameras that draw
// and pick them.
#include "engine/ScreenBounds.h"

#include <algorithm>
#include <array>

#include "CanvasDrawing.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace Engine {
namespace {

// An object's outline in the world and the camera that shows it (none for screen-space
// canvases, which are laid out in screen pixels already).
struct Outline {
  std::array<Vector3, 4> corners;
  Vector3 center;
  const Camera* camera = nullptr;
};

Canvas* CanvasAbove(const GameObject* object) {
  for (const GameObject* g = object; g; g = g->Parent()) {
    if (auto* c = g->GetComponent<Canvas>(); c && c->Enabled()) return c;
  }
  return nullptr;
}

// False when the object has no rectangle in a canvas and no 2D box, or no camera shows it.
bool OutlineOf(const GameObject& object, Outline& out) {
  if (auto* rt = dynamic_cast<RectTransform*>(object.transform())) {
    if (Canvas* canvas = CanvasAbove(&object)) {
      EventSystem::Get().SolveLayouts();
      out.corners = rt->GetWorldCorners();
      out.center = (out.corners[0] + out.corners[2]) * 0.5f;
      Canvas* root = canvas->RootCanvas();
      if (root->renderMode != Canvas::RenderMode::WorldSpace) return true;
      out.camera = detail::WorldCameraOf(*root);
      return out.camera != nullptr;
    }
  }
  if (auto* box = object.GetComponent<BoxCollider2D>()) {
    const Transform* t = object.transform();
    const Vector2 half = box->size * 0.5f, o = box->offset;
    out.corners = {t->TransformPoint({o.x - half.x, o.y - half.y, 0}),
                   t->TransformPoint({o.x - half.x, o.y + half.y, 0}),
                   t->TransformPoint({o.x + half.x, o.y + half.y, 0}),
                   t->TransformPoint({o.x + half.x, o.y - half.y, 0})};
    out.center = t->TransformPoint({o.x, o.y, 0});
    out.camera = ScreenBounds::CameraShowing(out.center);
    return out.camera != nullptr;
  }
  return false;
}

Vector3 OnScreen(const Outline& outline, Vector3 world) {
  return outline.camera ? outline.camera->WorldToScreenPoint(world) : Vector3{world.x, world.y, 1};
}

}  // namespace

Rect ScreenBounds::ScreenRect() {
  return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

Camera* ScreenBounds::CameraShowing(Vector3 world) {
  auto cameras = Camera::AllCameras();
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    Vector3 s = (*it)->WorldToScreenPoint(world);
    Rect px = (*it)->pixelRect();
    if (s.z > 0 && s.x >= px.xMin() && s.x <= px.xMax() && s.y >= px.yMin() && s.y <= px.yMax())
      return *it;
  }
  return nullptr;
}

std::optional<Rect> ScreenBounds::Of(const GameObject* object) {
  Outline outline;
  if (!object || !OutlineOf(*object, outline)) return std::nullopt;
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  for (size_t i = 0; i < outline.corners.size(); ++i) {
    const Vector3 p = OnScreen(outline, outline.corners[i]);
    if (p.z <= 0) return std::nullopt;  // partly behind the camera: no sensible box
    x0 = i == 0 ? p.x : std::min(x0, p.x), x1 = i == 0 ? p.x : std::max(x1, p.x);
    y0 = i == 0 ? p.y : std::min(y0, p.y), y1 = i == 0 ? p.y : std::max(y1, p.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

std::optional<Vector2> ScreenBounds::CenterOf(const GameObject* object) {
  if (!object) return std::nullopt;
  Outline outline;
  if (!OutlineOf(*object, outline)) {
    // A plain object is where its position shows.
    outline = Outline{};
    outline.center = object->transform()->Position();
    outline.camera = CameraShowing(outline.center);
    if (!outline.camera) return std::nullopt;
  }
  const Vector3 p = OnScreen(outline, outline.center);
  if (p.z <= 0) return std::nullopt;
  return Vector2{p.x, p.y};
}

}  // namespace Engine
