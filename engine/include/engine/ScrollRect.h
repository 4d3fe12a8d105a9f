// A scrolling view: a content rectangle dragged inside a viewport rectangle, with its place as
// normalised positions (0 bottom or left, 1 top or right), kept inside the viewport's range.
#pragma once

#include "engine/Component.h"
#include "engine/EventHandlers.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Reflection.h"

namespace Engine::UI {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // none: the scroll view's own rectangle
  bool horizontal = false;
  bool vertical = true;

  // 0 shows the content's bottom (left) edge, 1 its top (right) edge; 0 when it fits.
  float VerticalNormalizedPosition() const { return NormalizedPosition(1); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }
  float HorizontalNormalizedPosition() const { return NormalizedPosition(0); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(int axis, float value);

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

  void Reflect(Reflector& r) override;

 private:
  RectTransform* View() const;
  // The content's and the viewport's extent along an axis, in viewport units.
  bool Extents(int axis, float& contentMin, float& contentSize, float& viewMin, float& viewSize) const;
  void Clamp();
};

// Clips the graphics below it to its rectangle, for drawing and for pointer hits
// (screen-space canvases).
class RectMask2D : public Component {
 public:
  void Reflect(Reflector&) override {}
};

}  // namespace Engine::UI
