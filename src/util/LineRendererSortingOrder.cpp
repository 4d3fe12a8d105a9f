// Applies the authored sorting to the line renderer.
#include "util/LineRendererSortingOrder.h"

#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::Utils {

// On waking, copies the layer name and order into the line renderer on the same object, once;
// values changed afterwards are not passed on here, and without a line renderer it only logs a
// warning.
ENGINE_REGISTER_COMPONENT(LineRendererSortingOrder);

void LineRendererSortingOrder::Awake() {
  auto* line = GetComponent<Engine::LineRenderer>();
  if (!line) {
    Engine::Log::Warning("LineRendererSortingOrder has no line renderer on object: " +
                         gameObject()->name());
    return;
  }
  line->SetSortingLayerName(sortingLayerName);
  line->SetSortingOrder(sortingOrder);
}

}  // namespace Zorvan::Utils
