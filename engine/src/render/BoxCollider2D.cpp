// Picking rectangles: ray against the object's XY plane, nearest hits first.
#include "engine/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "RenderService.h"
#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace Engine {

// Finds which boxes a ray or a screen point meets. Enabled colliders add themselves to the render
// service's list, which RaycastAll walks, asking each box in turn and sorting the hits by
// distance. HitsAtScreenPoint first turns the point into a ray through the camera.
ENGINE_REGISTER_COMPONENT(BoxCollider2D);

void BoxCollider2D::Reflect(Reflector& r) {
  r.Field("size", size);
  r.Field("offset", offset);
}

void BoxCollider2D::OnEnable() {
  if (auto* s = detail::RenderService::Get()) detail::AddUnique(s->colliders, this);
}
void BoxCollider2D::OnDisable() {
  if (auto* s = detail::RenderService::Get()) detail::RemoveItem(s->colliders, this);
}

// Intersects the ray with the plane through the box's centre, then tests the point in local space,
// so rotation and scale are covered by the transform. From z = -10 along +z to an unrotated box at
// z = 0, dist is 10 / 1 = 10.
std::optional<RaycastHit2D> BoxCollider2D::Raycast(const Ray& ray) const {
  Transform* t = transform();
  Vector3 normal = t->Forward();
  Vector3 center = t->TransformPoint({offset.x, offset.y, 0});
  float denom = Vector3::Dot(ray.direction, normal);
  // A ray parallel to the plane would divide by almost zero, so it counts as a miss.
  if (std::fabs(denom) < 1e-6f) return std::nullopt;
  float dist = Vector3::Dot(center - ray.origin, normal) / denom;
  if (dist < 0) return std::nullopt;
  Vector3 hit = ray.GetPoint(dist);
  Vector3 local = t->InverseTransformPoint(hit);
  // NaN makes the comparisons below false, which would otherwise count as a hit.
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return std::nullopt;
  const float eps = 1e-5f;
  if (std::fabs(local.x - offset.x) > size.x * 0.5f + eps || std::fabs(local.y - offset.y) > size.y * 0.5f + eps) {
    return std::nullopt;
  }
  return RaycastHit2D{const_cast<BoxCollider2D*>(this), hit, dist};
}

std::vector<RaycastHit2D> BoxCollider2D::RaycastAll(const Ray& ray) {
  std::vector<RaycastHit2D> hits;
  RaycastAll(ray, hits);
  return hits;
}

void BoxCollider2D::RaycastAll(const Ray& ray, std::vector<RaycastHit2D>& out) {
  out.clear();
  auto* s = detail::RenderService::Get();
  if (!s) return;
  for (BoxCollider2D* c : s->colliders) {
    if (!c->IsActiveAndEnabled()) continue;
    auto h = c->Raycast(ray);
    if (!h) continue;
    // Insertion keeps equal distances in registration order; a point meets only a few boxes.
    auto at = out.end();
    while (at != out.begin() && h->distance < (at - 1)->distance) --at;
    out.insert(at, *h);
  }
}

std::vector<RaycastHit2D> BoxCollider2D::HitsAtScreenPoint(const Camera& camera, Vector2 screen) {
  std::vector<RaycastHit2D> hits;
  HitsAtScreenPoint(camera, screen, hits);
  return hits;
}

void BoxCollider2D::HitsAtScreenPoint(const Camera& camera, Vector2 screen, std::vector<RaycastHit2D>& out) {
  out.clear();
  // Outside the viewport the ray would still be computed, beyond the camera's visible area, so the
  // point is tested first.
  if (camera.pixelRect().Contains(screen)) RaycastAll(camera.ScreenPointToRay(screen), out);
}

}  // namespace Engine
