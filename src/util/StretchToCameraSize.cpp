// Sizing a rectangle to the camera's view.
#include "util/StretchToCameraSize.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::Utils {

// Works out the camera's view in world units and gives the rectangle a share of it on each axis
// that is switched on. Each call reads the camera and scale afresh, so a later change of view
// needs another UpdateView.
ENGINE_REGISTER_COMPONENT(StretchToCameraSize);

void StretchToCameraSize::UpdateView() {
  auto* rect = dynamic_cast<Engine::RectTransform*>(transform());
  if (!rect) return;
  Engine::Camera* camera = Engine::Camera::Main();
  if (!camera) {
    Engine::Log::Warning("StretchToCameraSize finds no main camera for object: " +
                         gameObject()->name());
    return;
  }
  const float size = camera->OrthographicSize();
  const Engine::Vector3 scale = transform()->LocalScale();
  // A rectangle scaled to nothing on an axis cannot be sized along it.
  auto stretch = [&](int axis, float view, float share, float axisScale) {
    // With size 5, aspect 2, share 0.5 and scale 0.1, the width is 0.5 * 20 / 0.1 = 100 units,
    // which the scale brings back to 10.
    const float length = share * view / axisScale;
    // A zero scale gives infinity, or NaN if the share is 0 too; only this axis is skipped.
    if (!std::isfinite(length)) {
      Engine::Log::Warning("StretchToCameraSize cannot size " + gameObject()->name() +
                           ": its scale along the axis is 0");
      return;
    }
    rect->SetSizeWithCurrentAnchors(axis, length);
  };
  if (isStretchHorizontal)
    stretch(0, 2 * camera->aspect() * size, percentageFillHorizontal, scale.x);
  if (isStretchVertical) stretch(1, 2 * size, percentageFillVertical, scale.y);
}

}  // namespace Zorvan::Utils
