// A frame duration that ignores the game's time scale, shared by everything that must move
// while the game is paused.
#pragma once

#include "engine/Component.h"

namespace Zorvan::Utils {

class IndependentTime : public Engine::Component {
 public:
  // Real seconds between this frame and the previous one; in the first frame, the real time
  // since start-up. One component in the scene keeps them: a second would read 0 after the
  // first has stepped.
  static inline float deltaTime = 0;
  static inline float LastTime = 0;

 protected:
  void Update() override;
};

}  // namespace Zorvan::Utils
