// Canvas scalers: a constant factor, or a blend in log space between matching the reference
// width and the reference height, so that halving either side halves the factor alike.
#include "engine/CanvasScaler.h"

#include <cmath>

#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace Engine {

// Works out a canvas's scale factor and writes it to the Canvas on the same object.
// Canvas::SolveLayout calls Handle just before it reads the factor, so a new screen size or
// setting counts from the next solve.
ENGINE_REGISTER_COMPONENT(CanvasScaler);

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0)
    return 1;
  float logW = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
  float logH = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
  float match = Mathf::Clamp01(matchWidthOrHeight);
  // With an 800x600 reference on a 1600x600 screen the logs are 1 and 0: match 0 gives 2, match 1
  // gives 1, and 0.5 gives about 1.41.
  return std::pow(2.f, Mathf::LerpUnclamped(logW, logH, match));
}

void CanvasScaler::Handle() {
  auto* canvas = GetComponent<Canvas>();
  // Nested canvases keep their own values; only the root is fitted to the screen.
  if (!canvas || !canvas->IsRootCanvas()) return;
  if (canvas->renderMode == Canvas::RenderMode::WorldSpace) return;
  canvas->scaleFactor = ComputeScaleFactor(Screen::Width(), Screen::Height());
  canvas->referencePixelsPerUnit = referencePixelsPerUnit;
}

void CanvasScaler::OnDisable() {
  // Without this reset the last computed factor would stay on the canvas, as nothing here would
  // update it again.
  if (auto* canvas = GetComponent<Canvas>()) {
    canvas->scaleFactor = 1;
    canvas->referencePixelsPerUnit = 100;
  }
}

void CanvasScaler::Reflect(Reflector& r) {
  r.Field("uiScaleMode", uiScaleMode);
  r.Field("scaleFactor", scaleFactor);
  r.Field("referenceResolution", referenceResolution);
  r.Field("matchWidthOrHeight", matchWidthOrHeight);
  r.Field("referencePixelsPerUnit", referencePixelsPerUnit);
}

}  // namespace Engine
