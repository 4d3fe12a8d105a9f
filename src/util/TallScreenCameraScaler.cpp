// The camera size of a tall screen.
#include "util/TallScreenCameraScaler.h"

#include <cmath>

#include "engine/FloatFormat.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::Utils {

ENGINE_REGISTER_COMPONENT(TallScreenCameraScaler);

void TallScreenCameraScaler::Awake() {
  mainCamera = GetComponent<Engine::Camera>();
  if (!mainCamera) mainCamera = Engine::Camera::Main();
  if (!mainCamera) {
    Engine::Log::Warning("TallScreenCameraScaler has no camera on object: " + gameObject()->name());
    return;
  }
  const float aspect = mainCamera->aspect();
  // A view with no width (a minimised window) has no shape to fit.
  if (!(aspect > 0) || !std::isfinite(aspect)) {
    Engine::Log::Warning("TallScreenCameraScaler keeps the camera's size: its aspect is " +
                         Engine::FormatFloat(aspect));
    return;
  }
  baseSize = static_cast<float>(REFERENCE_ASPECT / aspect * REFERENCE_SIZE);
  if (aspect < REFERENCE_ASPECT) {
    Engine::Log::Info("baseSize: " + Engine::FormatFloat(baseSize));
    mainCamera->SetOrthographicSize(baseSize);
  }
}

}  // namespace Zorvan::Utils
