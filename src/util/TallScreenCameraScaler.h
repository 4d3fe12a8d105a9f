// Widens the camera's view on screens taller than 9:16, so that they show as much width as a
// 9:16 screen (5.76 world units) instead of cutting the sides off.
#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace Zorvan::Utils {

class TallScreenCameraScaler : public Engine::Component {
 public:
  // In double, so that 9:19.5 gives 6.24 and not the float just beside it.
  static constexpr double REFERENCE_ASPECT = 0.5625;  // 9:16
  static constexpr double REFERENCE_SIZE = 5.12;      // the orthographic size authored for it

  float baseSize = 0;
  Engine::Handle<Engine::Camera> mainCamera;

 protected:
  // baseSize = 0.5625 / aspect × 5.12; taller screens (aspect < 0.5625) get it as the camera's
  // size, others keep the authored size.
  void Awake() override;
};

}  // namespace Zorvan::Utils
