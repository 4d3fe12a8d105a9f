// Scales an interface panel, keeping its shape, to a share of its parent's rectangle: the same
// panel fills a phone, a tablet and a desktop window alike, whatever the density.
#pragma once

#include "engine/Component.h"
#include "engine/Reflection.h"

namespace Zorvan::GuitarGame::UI {

class ScaleToFitParentUI : public Engine::Component {
 public:
  // Largest share of the parent's width and height the panel may cover.
  float widthFraction = 0.92f;
  float heightFraction = 0.86f;
  float minScale = 0.25f;
  float maxScale = 4;

  // The scale that fits the panel now; 1 while either rectangle has no size yet.
  float FitScale() const;
  // Fits at once, for a layout that reads the scale before the next frame's fit.
  void Apply();

  void Reflect(Engine::Reflector& r) override;

 protected:
  void OnEnable() override;
  // Every frame: screen sizes change with rotation and window resizes.
  void LateUpdate() override;

};

}  // namespace Zorvan::GuitarGame::UI
