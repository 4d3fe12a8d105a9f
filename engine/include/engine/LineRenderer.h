// A polyline drawn as a ribbon facing the camera: points, a width (multiplier and optional
// curve over the length), a colour gradient over the length, sorting like other renderers.
#pragma once

#include <memory>
#include <vector>

#include "engine/Gradient.h"
#include "engine/Material.h"
#include "engine/Renderer.h"

namespace Engine {

class LineRenderer : public Renderer {
 public:
  std::vector<Vector3> positions;
  bool useWorldSpace = true;  // false: positions are local to the object
  float widthMultiplier = 1.f;
  // Width over the normalised length as (time, width) keys, blended linearly; empty: 1.
  std::vector<Vector2> widthCurve;
  Gradient colorGradient;
  // None: plain colours. The texture runs once along the whole line (u 0..1 from the first
  // point to the last, v across), shifted and tiled by the material's offset and scale.
  std::shared_ptr<Material> sharedMaterial;

  void Reflect(Reflector& r) override;

  // This renderer's own material: the shared one copied on first use (so that scrolling its
  // offset does not scroll every line).
  const std::shared_ptr<Material>& material();

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(0, n))); }
  Vector3 GetPosition(int index) const;
  void SetPosition(int index, Vector3 p);
  void SetPositions(std::vector<Vector3> p) { positions = std::move(p); }
  float WidthMultiplier() const { return widthMultiplier; }
  void SetWidthMultiplier(float w) { widthMultiplier = w; }
  const Gradient& ColorGradient() const { return colorGradient; }
  void SetColorGradient(Gradient g) { colorGradient = std::move(g); }
  void SetColors(Color start, Color end);
  float WidthAt(float t) const;
  Bounds bounds() const override;

 protected:
  void Draw(DrawQueue& queue) override;

 private:
  bool ownMaterial_ = false;
};

}  // namespace Engine
