// Rectangles in their object's local XY plane, for picking only (no physics): the event
// system casts screen rays against them.
#pragma once

#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ray.h"
#include "engine/Reflection.h"

namespace Engine {

class Camera;

class BoxCollider2D;

struct RaycastHit2D {
  BoxCollider2D* collider = nullptr;
  Vector3 point;       // world
  float distance = 0;  // along the ray
};

class BoxCollider2D : public Component {
 public:
  Vector2 size{1, 1};
  Vector2 offset;

  void Reflect(Reflector& r) override;

  Vector2 Size() const { return size; }
  void SetSize(Vector2 s) { size = s; }
  Vector2 Offset() const { return offset; }
  void SetOffset(Vector2 o) { offset = o; }
  // Where the ray crosses this box; none when it misses.
  std::optional<RaycastHit2D> Raycast(const Ray& ray) const;

  // Every enabled collider on an active object that the ray crosses, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(const Ray& ray);
  static void RaycastAll(const Ray& ray, std::vector<RaycastHit2D>& out);
  // The colliders under a screen point (pixels, y up) seen through `camera`, nearest first.
  static std::vector<RaycastHit2D> HitsAtScreenPoint(const Camera& camera, Vector2 screen);
  // The same into `out` (replaced): a press handled with kept lists allocates nothing.
  static void HitsAtScreenPoint(const Camera& camera, Vector2 screen, std::vector<RaycastHit2D>& out);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
