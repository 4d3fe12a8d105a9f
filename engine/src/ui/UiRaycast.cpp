// Picking of interface graphics through their canvas.
#include "UiRaycast.h"

#include <cmath>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"

namespace Engine::detail {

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
  float t = -o.z / d.z;
  if (t < 0) return std::nullopt;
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
  return distance;
}

}  // namespace Engine::detail
