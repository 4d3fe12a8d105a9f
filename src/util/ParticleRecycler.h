// Gives a pooled particle effect back to the scene's pool once it has finished playing.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace Zorvan::Utils {

class ParticleRecycler : public Engine::Component {
 public:
  // Game time between two looks at the effect.
  static constexpr float CHECK_INTERVAL = 0.2f;

 protected:
  void OnEnable() override;

 private:
  Engine::Routine CheckIfAlive();
};

}  // namespace Zorvan::Utils
