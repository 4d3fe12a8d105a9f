// Scales an interface canvas so that one canvas unit is one density-independent pixel
// (1/160 inch), whatever the screen's density.
#pragma once

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Reflection.h"

namespace Zorvan::GuitarGame::UI {

class DpCanvasScaler : public Engine::Component {
 public:
  // Found when enabled.
  Engine::Handle<Engine::Canvas> m_Canvas;
  // Pixels per inch of sprites whose pixels per unit equals the reference.
  float m_DefaultSpriteDPI = 96;
  // Pixels per unit for text bitmaps on world-space canvases.
  float m_DynamicPixelsPerUnit = 1;
  // Replaced by ScreenDpi::FallbackScreenDPI when enabled.
  float m_FallbackScreenDPI = 96;
  float m_ReferencePixelsPerUnit = 100;
  // Last values written to the canvas.
  float m_PrevScaleFactor = 1;
  float m_PrevReferencePixelsPerUnit = 100;

  float referencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
  void SetReferencePixelsPerUnit(float v) { m_ReferencePixelsPerUnit = v; }
  float fallbackScreenDPI() const { return m_FallbackScreenDPI; }
  void SetFallbackScreenDPI(float v) { m_FallbackScreenDPI = v; }
  float defaultSpriteDPI() const { return m_DefaultSpriteDPI; }
  void SetDefaultSpriteDPI(float v) { m_DefaultSpriteDPI = v; }
  float dynamicPixelsPerUnit() const { return m_DynamicPixelsPerUnit; }
  void SetDynamicPixelsPerUnit(float v) { m_DynamicPixelsPerUnit = v; }

  void Reflect(Engine::Reflector& r) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  virtual void Handle();
  virtual void HandleWorldCanvas();
  virtual void HandleConstantPhysicalSize();

  // The canvas is touched only when the value changes.
  void SetScaleFactor(float scaleFactor);
  void SetReferencePixelsPerUnitOnCanvas(float referencePixelsPerUnit);

 private:
  float loggedDpi = 0;
};

}  // namespace Zorvan::GuitarGame::UI
