// The shared part of drawn widgets.
#include "engine/Graphic.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace Engine::UI {

// Finds what a graphic depends on, its nearest enabled canvas (its own object included) and its
// RectTransform, and gives the plain hit test over its rectangle. Either lookup may return null;
// without a RectTransform the test fails.
Canvas* Graphic::GetCanvas() const {
  for (GameObject* g = gameObject(); g; g = g->Parent()) {
    if (auto* c = g->GetComponent<Canvas>(); c && c->Enabled()) return c;
  }
  return nullptr;
}

RectTransform* Graphic::Rect() const { return dynamic_cast<RectTransform*>(transform()); }

bool Graphic::IsRaycastLocationValid(Vector2 localPoint) const {
  RectTransform* rt = Rect();
  if (!rt) return false;
  Engine::Rect r = rt->GetRect();
  // All four edges count as inside.
  return localPoint.x >= r.xMin() && localPoint.x <= r.xMax() && localPoint.y >= r.yMin() &&
         localPoint.y <= r.yMax();
}

void Graphic::Reflect(Reflector& r) {
  r.Field("color", color);
  r.Field("raycastTarget", raycastTarget);
}

}  // namespace Engine::UI
