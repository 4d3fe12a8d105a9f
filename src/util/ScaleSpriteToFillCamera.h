// Grows a background sprite until it covers the camera's whole view around the origin, whatever
// the screen's shape; it never shrinks it.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Reflection.h"
#include "engine/Renderer.h"

namespace Zorvan::Utils {

class ScaleSpriteToFillCamera : public Engine::Component {
 public:
  Engine::Handle<Engine::Renderer> _renderer;  // the object's own renderer when not set
  float width = 0, height = 0;                 // world size measured at the last scaling

  // Moves the object to the origin (keeping its z) and scales it uniformly up to the view's
  // height, then up to its width; its z scale becomes 1.
  void ScaleToFillCamera();

  void Reflect(Engine::Reflector& r) override {
    r.Field("_renderer", _renderer);
    r.Method("ScaleToFillCamera", [this] { ScaleToFillCamera(); });
  }

 protected:
  void Awake() override { ScaleToFillCamera(); }
};

}  // namespace Zorvan::Utils
