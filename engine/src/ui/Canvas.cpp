// Canvases: registration with the event system, and the per-frame placement over the screen.
#include "engine/Canvas.h"

#include "CanvasDrawing.h"
#include "engine/CanvasScaler.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/TypeRegistry.h"

namespace Engine {

// Places canvases over the screen and ties them to the event system. OnEnable registers the canvas
// and starts the drawing service; the event system later calls SolveLayout on the active root
// canvases, which fits a screen canvas to the screen and then solves its tree. A canvas is a root
// when no enabled canvas lies above it.
ENGINE_REGISTER_COMPONENT(Canvas);

bool Canvas::IsRootCanvas() const {
  for (GameObject* g = gameObject()->Parent(); g; g = g->Parent()) {
    if (auto* c = g->GetComponent<Canvas>(); c && c->Enabled()) return false;
  }
  return true;
}

// The walk goes on after a match, so the topmost enabled canvas wins. With none above, the canvas
// is its own root and the result is never null.
Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  for (GameObject* g = gameObject()->Parent(); g; g = g->Parent()) {
    if (auto* c = g->GetComponent<Canvas>(); c && c->Enabled()) root = c;
  }
  return root;
}

Canvas::RenderMode Canvas::RootMode() const {
  return const_cast<Canvas*>(this)->RootCanvas()->renderMode;
}

RectTransform* Canvas::Rect() const { return dynamic_cast<RectTransform*>(transform()); }

void Canvas::SolveLayout() {
  RectTransform* rt = Rect();
  if (!rt) return;
  if (renderMode != RenderMode::WorldSpace && IsRootCanvas()) {
    // The scaler writes scaleFactor, so it has to run before the factor is read below.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) scaler->Handle();
    float s = scaleFactor > 0 ? scaleFactor : 1;
    auto w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // Screen-space canvases live in pixel coordinates (y up), so their world corners are
    // screen positions and picking needs no camera.
    if (rt->AnchorMin() != Vector2{} ) rt->SetAnchorMin({});
    if (rt->AnchorMax() != Vector2{}) rt->SetAnchorMax({});
    if (rt->Pivot() != Vector2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
    // With both anchors at zero this is the whole size in canvas units: a 1920x1080 screen at
    // factor 2 gives 960x540, which the scale below brings back to pixels.
    if (rt->SizeDelta() != Vector2{w / s, h / s}) rt->SetSizeDelta({w / s, h / s});
    rt->SetPosition({w / 2, h / 2, 0});
    rt->SetRotation(Quaternion::Identity());
    // The parent's scale is divided out: under a parent scaled by 2, a factor of 3 is stored as
    // 1.5.
    Vector3 ps = rt->Parent() ? rt->Parent()->LossyScale() : Vector3::One();
    rt->SetLocalScale({ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, 1});
  }
  rt->SolveTree();
}

void Canvas::OnEnable() {
  EventSystem::Get().AddCanvas(this);
  detail::EnsureCanvasDrawing();
}
void Canvas::OnDisable() {
  // EventSystem::Get needs a current runtime, so a canvas disabled without one skips the removal.
  if (Runtime::CurrentOrNull()) EventSystem::Get().RemoveCanvas(this);
}

void Canvas::Reflect(Reflector& r) {
  r.Field("renderMode", renderMode);
  r.Field("worldCamera", worldCamera);
  r.Field("planeDistance", planeDistance);
  r.Field("scaleFactor", scaleFactor);
  r.Field("referencePixelsPerUnit", referencePixelsPerUnit);
  r.Field("sortingOrder", sortingOrder);
}

}  // namespace Engine
