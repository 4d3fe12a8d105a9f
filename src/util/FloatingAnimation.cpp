// The floating motion's start and its sine steps.
#include "util/FloatingAnimation.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::Utils {

// Works out each position afresh from the start point and the clock, so no error builds up and
// other moves of the object are overwritten.
ENGINE_REGISTER_COMPONENT(FloatingAnimation);

void FloatingAnimation::Start() {
  const Engine::Vector3 position = transform()->Position();
  startX = position.x;
  startY = position.y;
}

void FloatingAnimation::Update() {
  const double t = Engine::Time::UnscaledTime();
  // An amplitude of 0.5 sways between startX − 0.5 and startX + 0.5.
  tmpPos = {startX + amplitudeX * static_cast<float>(std::sin(speedX * t)),
            startY + amplitudeY * static_cast<float>(std::sin(speedY * t)), 0};
  transform()->SetPosition(tmpPos);
}

}  // namespace Zorvan::Utils
