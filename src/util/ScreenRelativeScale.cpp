// Scaling an object with the view's width.
#include "util/ScreenRelativeScale.h"

#include <cmath>

#include "engine/FloatFormat.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::Utils {

ENGINE_REGISTER_COMPONENT(ScreenRelativeScale);

void ScreenRelativeScale::Start() {
  mainCamera = Engine::Camera::Main();
  if (!mainCamera) {
    Engine::Log::Warning("ScreenRelativeScale finds no main camera for object: " +
                         gameObject()->name());
    return;
  }
  const float factor = mainCamera->aspect() * mainCamera->OrthographicSize() / REFERENCE_HALF_WIDTH;
  // A view of no width (a window shrunk to nothing) would scale the object away for good.
  if (!(factor > 0) || !std::isfinite(factor)) {
    Engine::Log::Warning("ScreenRelativeScale keeps the scale of " + gameObject()->name() +
                         ": the view's width is " +
                         Engine::FormatFloat(factor * REFERENCE_HALF_WIDTH));
    return;
  }
  newScale = transform()->LocalScale() * factor;
  if (newScale != transform()->LocalScale()) transform()->SetLocalScale(newScale);
}

}  // namespace Zorvan::Utils
