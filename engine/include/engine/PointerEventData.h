// What the event system tells a handler about one pointer: where it is, where it was pressed,
// and which objects it pressed, drags and hovers.
#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace Engine {

struct PointerEventData {
  // Mouse 0, fingers from 1; ids far beyond are free for pointers that the game drives itself.
  int pointerId = 0;
  Vector2 position;       // pixels, y up
  Vector2 pressPosition;  // where the press began
  Vector2 delta;          // since the pointer's previous event
  Handle<GameObject> pointerPress;  // the object that got the press (and gets up and click)
  Handle<GameObject> pointerDrag;   // the object that handles a drag of this press
  Handle<GameObject> pointerEnter;  // the deepest object under the pointer
  Handle<GameObject> pointerCurrentRaycast;  // what the latest raycast hit
  int clickCount = 0;
  bool dragging = false;
  bool eligibleForClick = false;
  bool pressed = false;  // the pointer is down
  float clickTime = 0;   // unscaled time of the latest press

  bool IsTouchLike() const { return pointerId != 0; }
};

}  // namespace Engine
