// The text colour animation's duration from a speed.
#include "util/ColorTextAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/TypeRegistry.h"

namespace Zorvan::Utils {

// Turns a speed into a duration for the shared transition.
ENGINE_REGISTER_COMPONENT(ColorTextAnimation);

void ColorTextAnimation::AnimateColorWithSpeed(Engine::Color target, float speed) {
  // Collected before FirstColor, which would otherwise measure from the previous call's targets. A
  // largest channel change of 0.5 at speed 2 gives 0.25 seconds.
  Collect();
  const Engine::Color from = FirstColor();
  const float change = std::max({std::fabs(target.r - from.r), std::fabs(target.g - from.g),
                                 std::fabs(target.b - from.b), std::fabs(target.a - from.a)});
  AnimateColorWithTime(target, speed > 0 ? change / speed : 0);
}

}  // namespace Zorvan::Utils
