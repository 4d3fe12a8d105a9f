// Starting and stopping the light wall.
#include "util/FXShot.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::Utils {

ENGINE_REGISTER_COMPONENT(FXShot);

void FXShot::Awake() {
  if (!lightWall) {
    Engine::Log::Warning("FXShot has no light wall on object: " + gameObject()->name());
    return;
  }
  // A wall on a child object is enabled after this hook and would restart on its own.
  lightWall->playOnAwake = false;
  lightWall->Stop();
}

void FXShot::AnimatorPlayLightWall() {
  if (lightWall) lightWall->Play();
}

void FXShot::AnimatorStopLightWall() {
  if (lightWall) lightWall->Stop();
}

}  // namespace Zorvan::Utils
