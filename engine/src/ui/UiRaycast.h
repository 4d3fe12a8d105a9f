// Picking helpers of the event system: the graphics of a canvas in drawing order, a graphic's
// hit test at a screen point, and the colliders under a screen point.
#pragma once

#include <optional>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/Math.h"

namespace Engine {
class Canvas;
class GameObject;
namespace UI {
class Graphic;
}
class RectTransform;

namespace detail {

// Active, enabled graphics below `root` in tree order (later ones draw on top).
void CollectGraphics(GameObject& root, std::vector<UI::Graphic*>& out);

struct Ray3 {
  Vector3 origin;
  Vector3 direction;
};
// The ray through a screen point into a canvas's space: straight into the screen for
// screen-space canvases, through the canvas's camera for world ones; none without a camera.
std::optional<Ray3> CanvasRay(const Canvas& canvas, Vector2 screenPoint);
// Where a ray meets a rectangle's plane, in its local units; none when parallel or behind.
std::optional<Vector2> RayToLocal(const RectTransform& rt, const Ray3& ray, float* distance = nullptr);
// The distance along the ray when the graphic takes a hit at this point.
std::optional<float> RaycastGraphic(const UI::Graphic& graphic, const Canvas& root, Vector2 screenPoint);

// The screen rectangle that the masks above a graphic of a screen-space canvas leave visible;
// none when no mask clips it.
std::optional<Rect> MaskClip(const UI::Graphic& graphic);

// 2D colliders under a screen point through every camera, nearest first, into `out` (replaced;
// lists kept by the caller make a press allocate nothing).
void RaycastWorld(Vector2 screenPoint, std::vector<EventSystem::RaycastResult>& out);

}  // namespace detail
}  // namespace Engine
