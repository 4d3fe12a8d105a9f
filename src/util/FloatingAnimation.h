// A gentle floating motion: the object sways around where it started along x and y, on real
// time, so that it keeps moving while the game is paused.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"

namespace Zorvan::Utils {

class FloatingAnimation : public Engine::Component {
 public:
  float amplitudeX = 0, speedX = 0;  // world units; radians per second
  float amplitudeY = 0, speedY = 0;
  float startX = 0, startY = 0;  // the world position taken when it starts
  Engine::Vector3 tmpPos;

  void Reflect(Engine::Reflector& r) override {
    r.Field("amplitudeX", amplitudeX);
    r.Field("speedX", speedX);
    r.Field("amplitudeY", amplitudeY);
    r.Field("speedY", speedY);
  }

 protected:
  void Start() override;
  // x = startX + amplitudeX · sin(speedX · t), likewise y, with t the unscaled time since
  // start-up; the object is placed in world space at z = 0.
  void Update() override;
};

}  // namespace Zorvan::Utils
