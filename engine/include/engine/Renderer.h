// How things get drawn. Every frame's Render phase draws each enabled camera in depth order:
// it clears the camera's viewport, asks every draw source for its items for that camera, and
// draws them sorted (DrawQueue.h). After the last camera, the sources' overlay items are drawn
// over everything, in screen pixels. Renderer components (sprites, meshes, lines, particles)
// are draw sources that register themselves while enabled; interface canvases register
// themselves with Graphics::AddSource and submit world items (world canvases),
// DrawStage::CameraScreen items (camera canvases) or overlay items (overlay canvases).
#pragma once

#include <string>

#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/DrawQueue.h"
#include "engine/Reflection.h"

namespace Engine {

class DrawSource {
 public:
  virtual ~DrawSource() = default;
  // Items of this source for one camera (queue.View() is that camera).
  virtual void SubmitForCamera(DrawQueue& /*queue*/) {}
  // Items drawn after every camera, in screen pixels (queue.View() is none).
  virtual void SubmitOverlay(DrawQueue& /*queue*/) {}
};

// Base of the components that draw world geometry: sorting, visibility layer and bounds.
class Renderer : public Component, public DrawSource {
 public:
  // Authored fields.
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  int layer = 0;  // drawn by cameras whose cullingMask has this bit
  // Accepted for scene compatibility; there is no lighting, so they change nothing.
  bool castShadows = false, receiveShadows = false, useLightProbes = false, useReflectionProbes = false;

  void Reflect(Reflector& r) override;

  int sortingLayerID() const;
  void SetSortingLayerID(int id);
  void SetSortingLayerName(std::string name) { sortingLayerName = std::move(name); }
  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int order) { sortingOrder = order; }
  // World-space extent of what is drawn.
  virtual Bounds bounds() const = 0;
  // The key for an item at world point `at` (distance from the queue's camera).
  SortKey MakeKey(const DrawQueue& queue, Vector3 at) const;

  void SubmitForCamera(DrawQueue& queue) final;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // What SubmitForCamera asks of subclasses once the camera's culling mask allows the layer.
  virtual void Draw(DrawQueue& queue) = 0;
  bool registered_ = false;
};

}  // namespace Engine
