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

std::vector<WorldHit> RaycastWorld(Vector2 screenPoint) {
  // Cameras drawn later (higher depth) are in front; within a camera, nearest first.
  // Boxes at the same distance (a lane's button inside the guitar's swipe box, both on one
  // plane) go deepest in the tree first, so the inner box takes the press and the outer one's
  // handlers still get what bubbles up.
  std::vector<WorldHit> out;
  auto cameras = Camera::AllCameras();
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    std::vector<std::pair<WorldHit, int>> hits;
    for (const RaycastHit2D& hit : BoxCollider2D::HitsAtScreenPoint(**it, screenPoint)) {
      GameObject* go = hit.collider->gameObject();
      int depth = 0;
      for (GameObject* g = go->Parent(); g; g = g->Parent()) ++depth;
      hits.push_back({{go, hit.distance}, depth});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
      float tolerance = 1e-4f * std::max(1.f, std::max(a.first.distance, b.first.distance));
      if (std::fabs(a.first.distance - b.first.distance) > tolerance) return a.first.distance < b.first.distance;
      return a.second > b.second;
    });
    for (const auto& entry : hits) {
      const WorldHit& hit = entry.first;
      if (std::none_of(out.begin(), out.end(), [&](const WorldHit& h) { return h.object == hit.object; }))
        out.push_back(hit);
    }
  }
  return out;
}

}  // namespace Engine::detail
