// The density scaler: world canvases at their authored pixels per unit, the others at dpi / 160.
#include "ui/DpCanvasScaler.h"

#include <cstdio>

#include "engine/Device.h"
#include "engine/FloatFormat.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"
#include "ui/ScreenDpi.h"

namespace Zorvan::GuitarGame::UI {

// Each frame the canvas's render mode picks one of two ways to set the scale factor and the
// reference pixels per unit, and both go through setters that remember the last value written.
// OnEnable finds the canvas and applies the first values at once, and OnDisable goes back to 1 and
// 100. Handle leaves a missing or nested canvas alone.
ENGINE_REGISTER_COMPONENT(DpCanvasScaler);

namespace {
// Density-independent pixels per inch.
constexpr float DP_PER_INCH = 160.f;
}  // namespace

void DpCanvasScaler::Reflect(Engine::Reflector& r) {
  r.Field("m_DefaultSpriteDPI", m_DefaultSpriteDPI);
  r.Field("m_DynamicPixelsPerUnit", m_DynamicPixelsPerUnit);
  r.Field("m_FallbackScreenDPI", m_FallbackScreenDPI);
  r.Field("m_ReferencePixelsPerUnit", m_ReferencePixelsPerUnit);
}

void DpCanvasScaler::OnEnable() {
  // Replaces the fallback at each enable, so a value given through SetFallbackScreenDPI lasts only
  // until the next one.
  m_FallbackScreenDPI = ScreenDpi::FallbackScreenDPI;
  m_Canvas = GetComponent<Engine::Canvas>();
  Handle();
}

void DpCanvasScaler::OnDisable() {
  SetScaleFactor(1);
  SetReferencePixelsPerUnitOnCanvas(100);
}

void DpCanvasScaler::Update() {
  Handle();
}

void DpCanvasScaler::Handle() {
  if (!m_Canvas || !m_Canvas->IsRootCanvas()) return;
  if (m_Canvas->renderMode == Engine::Canvas::RenderMode::WorldSpace) {
    HandleWorldCanvas();
    return;
  }
  HandleConstantPhysicalSize();
}

void DpCanvasScaler::HandleWorldCanvas() {
  SetScaleFactor(m_DynamicPixelsPerUnit);
  SetReferencePixelsPerUnitOnCanvas(m_ReferencePixelsPerUnit);
}

void DpCanvasScaler::HandleConstantPhysicalSize() {
  float dpi = Engine::Screen::Dpi();
  // A density reported as 0 would otherwise give a scale factor of 0. At 320 dpi the factor is 320
  // / 160 = 2.
  if (dpi == 0) dpi = m_FallbackScreenDPI;
  // Logged every frame: formatted on the stack, so that it allocates nothing when nobody listens.
  char line[64];
  std::snprintf(line, sizeof line, "DpCanvasScaler dpi %s", Engine::FormatFloat(dpi).c_str());
  Engine::Log::Info(line);
  SetScaleFactor(dpi / DP_PER_INCH);
  // With the defaults this is 100 * 160 / 96, about 166.7.
  SetReferencePixelsPerUnitOnCanvas(m_ReferencePixelsPerUnit * DP_PER_INCH / m_DefaultSpriteDPI);
}

void DpCanvasScaler::SetScaleFactor(float scaleFactor) {
  // Compared with the last value written from here, not with what the canvas holds now.
  if (scaleFactor == m_PrevScaleFactor) return;
  if (m_Canvas) m_Canvas->scaleFactor = scaleFactor;
  m_PrevScaleFactor = scaleFactor;
}

void DpCanvasScaler::SetReferencePixelsPerUnitOnCanvas(float referencePixelsPerUnit) {
  if (referencePixelsPerUnit == m_PrevReferencePixelsPerUnit) return;
  if (m_Canvas) m_Canvas->referencePixelsPerUnit = referencePixelsPerUnit;
  m_PrevReferencePixelsPerUnit = referencePixelsPerUnit;
}

}  // namespace Zorvan::GuitarGame::UI
