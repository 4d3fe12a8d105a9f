// Registered so that templates can carry the component.
#include "audio/NativeAudioIOS.h"

#include "engine/TypeRegistry.h"

namespace Zorvan::Audio {

ENGINE_REGISTER_COMPONENT(NativeAudioIOS);

}  // namespace Zorvan::Audio
