// A half-line in world space: what a screen point becomes for picking.
#pragma once

#include "engine/Math.h"

namespace Engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
