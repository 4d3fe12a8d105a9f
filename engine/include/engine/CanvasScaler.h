// Sets its canvas's scale factor from the screen: a constant factor, or a reference
// resolution matched on width, height or a blend of both.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"

namespace Engine {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;                 // ConstantPixelSize
  Vector2 referenceResolution{800, 600};  // ScaleWithScreenSize
  float matchWidthOrHeight = 0;          // 0 width, 1 height
  float referencePixelsPerUnit = 100;

  // The factor for a screen of this size.
  float ComputeScaleFactor(int screenWidth, int screenHeight) const;
  // Writes the factor to the canvas on this object (the canvas layout pass calls it).
  void Handle();

  void Reflect(Reflector& r) override;

 protected:
  void OnDisable() override;
};

template <>
struct EnumNames<CanvasScaler::ScaleMode> {
  static constexpr std::string_view names[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
};

}  // namespace Engine
