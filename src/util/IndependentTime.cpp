// Steps the shared real-time frame duration.
#include "util/IndependentTime.h"

#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::Utils {

ENGINE_REGISTER_COMPONENT(IndependentTime);

void IndependentTime::Update() {
  const auto now = static_cast<float>(Engine::Time::RealtimeSinceStartup());
  deltaTime = now - LastTime;
  LastTime = now;
}

}  // namespace Zorvan::Utils
