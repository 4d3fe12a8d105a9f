// Registers the interface colour animation for scene files.
#include "util/ColorUIAnimation.h"

#include "engine/TypeRegistry.h"

namespace Zorvan::Utils {

ENGINE_REGISTER_COMPONENT(ColorUIAnimation);

}  // namespace Zorvan::Utils
