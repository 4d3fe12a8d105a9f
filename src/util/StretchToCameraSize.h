// Sizes an interface rectangle to a share of the camera's view, so that a world-space panel
// spans the screen's width or height on every screen shape.
#pragma once

#include "engine/Component.h"
#include "engine/Reflection.h"

namespace Zorvan::Utils {

class StretchToCameraSize : public Engine::Component {
 public:
  bool inAwake = true;   // size it when it is created
  bool inStart = false;  // size it when it starts (after the scene's other objects woke)
  bool isStretchHorizontal = false;
  float percentageFillHorizontal = 1;  // of the view's width (2 × aspect × size)
  bool isStretchVertical = false;
  float percentageFillVertical = 1;  // of the view's height (2 × size)

  // Resizes the rectangle now, in its own units (the view divided by its local scale). An
  // object without a layout rectangle is left alone.
  void UpdateView();

  void Reflect(Engine::Reflector& r) override {
    r.Field("inAwake", inAwake);
    r.Field("inStart", inStart);
    r.Field("isStretchHorizontal", isStretchHorizontal);
    r.Field("percentageFillHorizontal", percentageFillHorizontal);
    r.Field("isStretchVertical", isStretchVertical);
    r.Field("percentageFillVertical", percentageFillVertical);
    r.Method("UpdateView", [this] { UpdateView(); });
  }

 protected:
  void Awake() override {
    if (inAwake) UpdateView();
  }
  void Start() override {
    if (inStart) UpdateView();
  }
};

}  // namespace Zorvan::Utils
