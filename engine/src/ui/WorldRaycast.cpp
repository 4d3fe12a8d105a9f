// Rays through cameras: world canvases and 2D colliders under a screen point.
#include <algorithm>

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
  std::vector<WorldHit> out;
  auto cameras = Camera::AllCameras();
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    for (const RaycastHit2D& hit : BoxCollider2D::HitsAtScreenPoint(**it, screenPoint)) {
      GameObject* go = hit.collider->gameObject();
      if (std::none_of(out.begin(), out.end(), [go](const WorldHit& h) { return h.object == go; }))
        out.push_back({go, hit.distance});
    }
  }
  return out;
}

}  // namespace Engine::detail
