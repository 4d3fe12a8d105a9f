// Scrolls a line's texture along its length on game time (the path lines' flowing dashes).
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Reflection.h"

namespace Zorvan::Utils {

class LineAnimation : public Engine::Component {
 public:
  // Texture widths by which the offset wraps, so that it stays small and exact.
  static constexpr float WRAP = 20;

  float offset = 0;
  // The material scrolled. A material named by path in two fields is loaded twice, as two
  // materials, so a line on this object is best left to give its own: with none authored, the
  // object's line renderer's (else mesh renderer's) own material is taken.
  std::shared_ptr<Engine::Material> material;
  float speed = -2;  // texture widths per second of game time

  void Reflect(Engine::Reflector& r) override {
    r.Field("material", material);
    r.Field("speed", speed);
  }

 protected:
  void Start() override;
  // offset += game frame time · speed, shown as the texture offset (offset, 0); an offset that
  // reaches −WRAP steps forward by WRAP, which the repeating texture does not show.
  void Update() override;
};

}  // namespace Zorvan::Utils
