// Rays through cameras: world canvases and 2D colliders under a screen point.
#include <algorithm>
#include <cmath>

#include "CanvasDrawing.h"
#include "UiRaycast.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"

namespace Engine::detail {

std::optional<Ray3> CanvasRay(const Canvas& canvas, Vector2 screenPoint) {
  if (canvas.renderMode != Canvas::RenderMode::WorldSpace) {
    // Screen-space canvases are laid out in screen pixels: straight into the screen.
    return Ray3{{screenPoint.x, screenPoint.y, -100000.f}, {0, 0, 1}};
  }
  Camera* camera = WorldCameraOf(canvas);
  if (!camera) return std::nullopt;
  Ray ray = camera->ScreenPointToRay(screenPoint);
  return Ray3{ray.origin, ray.direction};
}

void RaycastWorld(Vector2 screenPoint, std::vector<EventSystem::RaycastResult>& out) {
  // Cameras drawn later (higher depth) are in front; within a camera, nearest first.
  // Boxes at the same distance (a lane's button inside the guitar's swipe box, both on one
  // plane) go deepest in the tree first, so the inner box takes the press and the outer one's
  // handlers still get what bubbles up. No user code runs here, so the lists can be shared.
  static std::vector<Camera*> cameras;
  static std::vector<RaycastHit2D> boxes;
  static std::vector<std::pair<EventSystem::RaycastResult, int>> hits;
  out.clear();
  Camera::AllCameras(cameras);
  using Ranked = std::pair<EventSystem::RaycastResult, int>;
  auto before = [](const Ranked& a, const Ranked& b) {
    float tolerance = 1e-4f * std::max(1.f, std::max(a.first.distance, b.first.distance));
    if (std::fabs(a.first.distance - b.first.distance) > tolerance) return a.first.distance < b.first.distance;
    return a.second > b.second;
  };
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    hits.clear();
    BoxCollider2D::HitsAtScreenPoint(**it, screenPoint, boxes);
    for (const RaycastHit2D& hit : boxes) {
      GameObject* go = hit.collider->gameObject();
      int depth = 0;
      for (GameObject* g = go->Parent(); g; g = g->Parent()) ++depth;
      Ranked entry{{go, false, hit.distance}, depth};
      // Stable insertion: a point meets only a few boxes.
      auto at = hits.end();
      while (at != hits.begin() && before(entry, *(at - 1))) --at;
      hits.insert(at, entry);
    }
    for (const auto& entry : hits) {
      const EventSystem::RaycastResult& hit = entry.first;
      if (std::none_of(out.begin(), out.end(), [&](const EventSystem::RaycastResult& h) { return h.object == hit.object; }))
        out.push_back(hit);
    }
  }
}

}  // namespace Engine::detail
