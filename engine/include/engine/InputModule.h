// The scene-side mark of pointer input: starts the runtime's event system when its object is
// enabled, so that a scene of plain colliders routes pointers, and lets code ask whether a scene
// has an event system (FindObjectOfType<InputModule>()).
#pragma once

#include "engine/Component.h"

namespace Engine {

class InputModule : public Component {
 protected:
  void Awake() override;
};

}  // namespace Engine
