// Polls the effect's particle systems and recycles the object when none is alive.
#include "util/ParticleRecycler.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/TypeRegistry.h"
#include "util/ObjectPool.h"

namespace Zorvan::Utils {

ENGINE_REGISTER_COMPONENT(ParticleRecycler);

void ParticleRecycler::OnEnable() {
  StartCoroutine(CheckIfAlive());
}

Engine::Routine ParticleRecycler::CheckIfAlive() {
  Engine::ParticleSystem* system = GetComponent<Engine::ParticleSystem>();
  if (!system) co_return;
  while (true) {
    co_await Engine::WaitSeconds(CHECK_INTERVAL);
    if (!system->IsAlive(true)) {
      ObjectPool::Recycle(gameObject());
      co_return;
    }
  }
}

}  // namespace Zorvan::Utils
