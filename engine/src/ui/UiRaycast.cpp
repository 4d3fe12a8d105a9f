// Picking of interface graphics through their canvas.
#include "UiRaycast.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"

namespace Engine::detail {

// Finds the graphics of a canvas and tests them against a screen point. RaycastGraphic turns the
// point into a ray, meets it with the graphic's plane through RayToLocal, asks the graphic itself
// and finally applies the masks above it.
void CollectGraphics(GameObject& root, std::vector<UI::Graphic*>& out) {
  if (!root.ActiveInHierarchy()) return;
  for (const auto& c : root.Components()) {
    if (auto* g = dynamic_cast<UI::Graphic*>(c.get()); g && g->Enabled()) out.push_back(g);
  }
  for (const auto& child : root.Children()) {
    if (child->ActiveSelf()) CollectGraphics(*child, out);
  }
}

std::optional<Vector2> RayToLocal(const RectTransform& rt, const Ray3& ray, float* distance) {
  Matrix4x4 toLocal = rt.WorldToLocalMatrix();
  Vector3 o = toLocal.MultiplyPoint3x4(ray.origin);
  Vector3 d = toLocal.MultiplyVector(ray.direction);
  if (std::fabs(d.z) < 1e-9f) return std::nullopt;
  // In local space the rectangle lies at z = 0: an origin at z = -4 with a direction of 2 gives t
  // = 2.
  float t = -o.z / d.z;
  if (t < 0) return std::nullopt;
  // The transform leaves t unchanged, so multiplying by the untransformed direction's length gives
  // the distance in the ray's own space.
  if (distance) *distance = t * ray.direction.Magnitude();
  return Vector2{o.x + d.x * t, o.y + d.y * t};
}

std::optional<float> RaycastGraphic(const UI::Graphic& graphic, const Canvas& root, Vector2 screenPoint) {
  RectTransform* rt = graphic.Rect();
  if (!rt) return std::nullopt;
  auto ray = CanvasRay(root, screenPoint);
  if (!ray) return std::nullopt;
  float distance = 0;
  auto local = RayToLocal(*rt, *ray, &distance);
  if (!local || !graphic.IsRaycastLocationValid(*local)) return std::nullopt;
  // Mask corners can be compared with the screen point only where canvas units are screen pixels.
  if (root.renderMode != Canvas::RenderMode::WorldSpace) {
    if (auto clip = MaskClip(graphic); clip && !clip->Contains(screenPoint)) return std::nullopt;
  }
  return distance;
}

std::optional<Rect> MaskClip(const UI::Graphic& graphic) {
  std::optional<Rect> clip;
  for (GameObject* g = graphic.gameObject(); g; g = g->Parent()) {
    auto* mask = g->GetComponent<UI::RectMask2D>();
    auto* rt = dynamic_cast<RectTransform*>(g->transform());
    if (!mask || !mask->Enabled() || !rt) continue;
    auto c = rt->GetWorldCorners();
    // Takes the upright box around the corners, so a rotated mask clips by its bounds.
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    if (clip) {
      x0 = std::max(x0, clip->xMin()), x1 = std::min(x1, clip->xMax());
      y0 = std::max(y0, clip->yMin()), y1 = std::min(y1, clip->yMax());
    }
    // Masks that do not overlap, such as 0 to 10 and 20 to 30, would give a width of -10; the
    // clamp makes it 0.
    clip = Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  return clip;
}

}  // namespace Engine::detail
