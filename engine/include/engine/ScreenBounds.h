// Where objects appear on the screen, as a player sees them: a layout rectangle through its
// canvas (and the camera of a world canvas), a 2D box through the camera that picks it.
#pragma once

#include <optional>

#include "engine/Math.h"

namespace Engine {

class Camera;
class GameObject;

class ScreenBounds {
 public:
  // The box around the object's layout rectangle or 2D box on the screen, in pixels with y up;
  // none when it has neither, or when no camera shows it. It may reach past the screen's edges.
  static std::optional<Rect> Of(const GameObject* object);
  // The centre of the rectangle or box as projected (inside its outline even when a camera
  // tilts it), where a tap picks it; a plain object's position. None when no camera shows it.
  static std::optional<Vector2> CenterOf(const GameObject* object);
  // The whole screen: (0, 0) to its width and height in pixels.
  static Rect ScreenRect();
  // The front-most camera that has the world point in front of it and inside its viewport, as
  // pointer picking sees it; none when no camera does.
  static Camera* CameraShowing(Vector3 world);
};

}  // namespace Engine
