// Registers the animation tests' components.
#include "AnimTestComponents.h"

#include "engine/TypeRegistry.h"

namespace AnimTest {
ENGINE_REGISTER_COMPONENT(AnimTint);
ENGINE_REGISTER_COMPONENT(AnimReceiver);
}  // namespace AnimTest
