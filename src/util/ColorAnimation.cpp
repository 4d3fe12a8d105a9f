// Registers the sprite colour animation for scene files.
#include "util/ColorAnimation.h"

#include "engine/TypeRegistry.h"

namespace Zorvan::Utils {

ENGINE_REGISTER_COMPONENT(ColorAnimation);

}  // namespace Zorvan::Utils
