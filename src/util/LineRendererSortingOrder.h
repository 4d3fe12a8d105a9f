// Puts its object's line renderer in a fixed sorting layer and order, so that a line drawn over
// sprites stays where the scene's author put it.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Reflection.h"

namespace Zorvan::Utils {

class LineRendererSortingOrder : public Engine::Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  void Reflect(Engine::Reflector& r) override {
    r.Field("sortingLayerName", sortingLayerName);
    r.Field("sortingOrder", sortingOrder);
  }

 protected:
  void Awake() override;
};

}  // namespace Zorvan::Utils
