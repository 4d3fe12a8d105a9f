// The renderer base: registration as a draw source while enabled, culling by layer, sort keys.
#include "engine/Renderer.h"

#include "RenderService.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/SortingLayer.h"
#include "engine/Transform.h"

namespace Engine {

// Ties a component to the draw list: enabling adds it as a source, and disabling or destroying
// removes it. For each camera, SubmitForCamera filters by layer and then calls the subclass's
// Draw, which uses MakeKey to place its items.
void Renderer::Reflect(Reflector& r) {
  r.Field("sortingLayerName", sortingLayerName);
  r.Field("sortingOrder", sortingOrder);
  r.Field("layer", layer);
  r.Field("castShadows", castShadows);
  r.Field("receiveShadows", receiveShadows);
  r.Field("useLightProbes", useLightProbes);
  r.Field("useReflectionProbes", useReflectionProbes);
}

int Renderer::sortingLayerID() const { return SortingLayer::NameToID(sortingLayerName); }
void Renderer::SetSortingLayerID(int id) { sortingLayerName = SortingLayer::IDToName(id); }

SortKey Renderer::MakeKey(const DrawQueue& queue, Vector3 at) const {
  SortKey key;
  key.layerValue = SortingLayer::GetLayerValueFromID(sortingLayerID());
  key.order = sortingOrder;
  // Without a view the distance is 0, leaving layer and order to decide.
  key.distance = queue.View() ? queue.View()->Depth(at) : 0.f;
  return key;
}

void Renderer::SubmitForCamera(DrawQueue& queue) {
  const CameraView* view = queue.View();
  if (!view || !view->camera) return;
  // The range is tested first because shifting by a number outside 0..31 is undefined. Layer 3
  // tests bit value 8.
  if (layer < 0 || layer > 31 || !(static_cast<unsigned>(view->camera->cullingMask) & (1u << layer))) return;
  Draw(queue);
}

void Renderer::OnEnable() {
  Graphics::AddSource(this);
  registered_ = true;
}

void Renderer::OnDisable() {
  if (registered_) Graphics::RemoveSource(this);
  registered_ = false;
}

void Renderer::OnDestroy() {
  // Covers destruction without a prior disable; the flag prevents a second removal.
  if (registered_) Graphics::RemoveSource(this);
  registered_ = false;
}

}  // namespace Engine
