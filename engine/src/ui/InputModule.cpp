// Scene-side start of the event system.
#include "engine/InputModule.h"

#include "engine/EventSystem.h"
#include "engine/TypeRegistry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(InputModule);

void InputModule::Awake() { EventSystem::Get(); }

}  // namespace Engine
