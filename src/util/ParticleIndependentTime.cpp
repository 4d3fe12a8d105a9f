// Advancing a particle effect on real time.
#include "util/ParticleIndependentTime.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::Utils {

// Looks up the particle system once, on waking, and from then on steps it each frame by the
// unscaled frame time; if none was found, it warns once and the updates do nothing.
ENGINE_REGISTER_COMPONENT(ParticleIndependentTime);

void ParticleIndependentTime::Awake() {
  particle = GetComponent<Engine::ParticleSystem>();
  if (!particle)
    Engine::Log::Warning("ParticleIndependentTime has no particle system on object: " +
                         gameObject()->name());
}

void ParticleIndependentTime::Update() {
  if (particle) particle->Simulate(Engine::Time::UnscaledDeltaTime(), true, false);
}

}  // namespace Zorvan::Utils
