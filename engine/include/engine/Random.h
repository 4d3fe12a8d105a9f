// The seedable random source of the game (one sequence per run, seeded by configuration).
#pragma once

#include <cstdint>

#include "engine/Math.h"

namespace Engine {

class Random {
 public:
  static void InitState(std::uint32_t seed);
  static float Value();                      // [0, 1)
  static float Range(float min, float max);  // [min, max]
  static int Range(int min, int maxExclusive);
  static Vector3 InsideUnitSphere();
  static Vector2 InsideUnitCircle();
};

}  // namespace Engine
