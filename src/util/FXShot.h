// The light wall of a lane's hit effect, started and stopped by the effect's animation events.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ParticleSystem.h"
#include "engine/Reflection.h"

namespace Zorvan::Utils {

class FXShot : public Engine::Component {
 public:
  Engine::Handle<Engine::ParticleSystem> lightWall;

  void AnimatorPlayLightWall();
  void AnimatorStopLightWall();

  void Reflect(Engine::Reflector& r) override {
    r.Field("lightWall", lightWall);
    r.Method("AnimatorPlayLightWall", [this] { AnimatorPlayLightWall(); });
    r.Method("AnimatorStopLightWall", [this] { AnimatorStopLightWall(); });
  }

 protected:
  // The wall shows only when an animation asks for it: it is stopped here and no longer starts
  // by itself when its object is shown.
  void Awake() override;
};

}  // namespace Zorvan::Utils
