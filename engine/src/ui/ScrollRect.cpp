// Scroll views: dragging moves the content by the pointer's motion in viewport units; the
// content never leaves the viewport's range.
#include "engine/ScrollRect.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace Engine::UI {

// Moves a content rectangle inside a viewport and keeps it in range. Extents measures both in the
// viewport's own units, and the normalized position is derived from that, with 0 where the lower
// edges meet and 1 where the upper edges meet. OnDrag shifts the content freely and then calls
// Clamp, which brings it back through the same normalized position.
ENGINE_REGISTER_COMPONENT(ScrollRect);
ENGINE_REGISTER_COMPONENT(RectMask2D);

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

// Returns false and leaves the outputs unset when there is no content or view, so callers must
// check before reading them.
bool ScrollRect::Extents(int axis, float& contentMin, float& contentSize, float& viewMin, float& viewSize) const {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) return false;
  auto corners = c->GetWorldCorners();
  Vector3 a = v->InverseTransformPoint(corners[0]), b = v->InverseTransformPoint(corners[2]);
  Engine::Rect view = v->GetRect();
  // Minimum and absolute difference keep the result right when a negative scale swaps the corners.
  contentMin = axis == 0 ? std::min(a.x, b.x) : std::min(a.y, b.y);
  contentSize = axis == 0 ? std::fabs(b.x - a.x) : std::fabs(b.y - a.y);
  viewMin = axis == 0 ? view.xMin() : view.yMin();
  viewSize = axis == 0 ? view.width : view.height;
  return true;
}

float ScrollRect::NormalizedPosition(int axis) const {
  float cMin, cSize, vMin, vSize;
  if (!Extents(axis, cMin, cSize, vMin, vSize)) return 0;
  float hidden = cSize - vSize;
  // Content that fits has nowhere to scroll; this also avoids a division by zero.
  if (hidden <= 0) return 0;
  // A view of 100 at 0 and content of 300 at -50 give 50 / 200 = 0.25.
  return (vMin - cMin) / hidden;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
  float cMin, cSize, vMin, vSize;
  if (!Extents(axis, cMin, cSize, vMin, vSize)) return;
  // For content that fits this is 0, so any value lines up the lower edges.
  float hidden = std::max(0.f, cSize - vSize);
  float target = vMin - Mathf::Clamp01(value) * hidden;
  RectTransform* c = content.Get();
  // Content units may differ from viewport units by the scales between them.
  float scale = axis == 0 ? c->LossyScale().x / View()->LossyScale().x : c->LossyScale().y / View()->LossyScale().y;
  if (scale == 0) return;
  Vector2 p = c->AnchoredPosition();
  // The distance is in viewport units and is divided by the scale to become content units: 10 at
  // scale 2 moves 5.
  if (axis == 0) p.x += (target - cMin) / scale;
  else p.y += (target - cMin) / scale;
  c->SetAnchoredPosition(p);
}

void ScrollRect::Clamp() {
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    // Not a no-op: the setter limits the value to 0 to 1, so content dragged to 1.2 returns to 1.
    SetNormalizedPosition(axis, NormalizedPosition(axis));
  }
}

void ScrollRect::OnBeginDrag(PointerEventData&) {}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* c = content.Get();
  if (!c || !IsActiveAndEnabled()) return;
  Vector3 ps = c->Parent() ? c->Parent()->LossyScale() : Vector3::One();
  // Pointer motion is brought into the units of the content's parent; an axis with zero scale does
  // not move.
  Vector2 delta{ps.x != 0 ? data.delta.x / ps.x : 0, ps.y != 0 ? data.delta.y / ps.y : 0};
  Vector2 p = c->AnchoredPosition();
  if (horizontal) p.x += delta.x;
  if (vertical) p.y += delta.y;
  c->SetAnchoredPosition(p);
  Clamp();
}

void ScrollRect::OnEndDrag(PointerEventData&) {}

void ScrollRect::Reflect(Reflector& r) {
  r.Field("content", content);
  r.Field("viewport", viewport);
  r.Field("horizontal", horizontal);
  r.Field("vertical", vertical);
}

}  // namespace Engine::UI
