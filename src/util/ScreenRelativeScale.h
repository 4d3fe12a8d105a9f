// Scales a world object with the width of the camera's view, so that a layout drawn for a view
// 10.24 units wide on each side of the centre keeps its proportions on other screens.
#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace Zorvan::Utils {

class ScreenRelativeScale : public Engine::Component {
 public:
  // The half-width of the view the art was laid out for.
  static constexpr float REFERENCE_HALF_WIDTH = 10.24f;

  Engine::Handle<Engine::Camera> mainCamera;
  Engine::Vector3 newScale;

 protected:
  // Multiplies the local scale by the view's half-width (aspect × size) / 10.24, once.
  void Start() override;
};

}  // namespace Zorvan::Utils
