// Runs its object's particle effect (and the effects below it) on real time, so that it goes
// on while the game is paused.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ParticleSystem.h"

namespace Zorvan::Utils {

class ParticleIndependentTime : public Engine::Component {
 public:
  Engine::Handle<Engine::ParticleSystem> particle;

 protected:
  void Awake() override;
  // Advances the effect by the unscaled frame time without restarting it; the effect then
  // leaves its own game-time steps to this component.
  void Update() override;
};

}  // namespace Zorvan::Utils
