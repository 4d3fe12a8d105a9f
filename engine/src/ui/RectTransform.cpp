// Layout rectangles: the rectangle from the anchors and the parent's rectangle, and the local
// position that puts the pivot where the anchors and the anchored position say.
#include "engine/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "engine/TypeRegistry.h"

namespace Engine {

// Computes a rectangle's size from its anchors and its parent's size, and writes the matching
// local position into the transform. Changed and SolveTree run SolveSelf down the tree, and
// lastSolved_ remembers the position written there. Any difference between that and the current
// local position is a move made from outside, which is added to the anchored position instead of
// being overwritten.
ENGINE_REGISTER_COMPONENT(RectTransform);

// Null both without a parent and under a plain transform; callers treat the two alike.
const RectTransform* RectTransform::ParentRect() const {
  return dynamic_cast<const RectTransform*>(Parent());
}

Rect RectTransform::GetRect() const {
  Vector2 parentSize{};
  // Nothing is cached: each call climbs the chain of parent rectangles. Without one, the size is
  // sizeDelta_ alone.
  if (const RectTransform* p = ParentRect()) parentSize = p->GetRect().size();
  // A parent 800 wide, anchors 0.25 to 0.75 and a delta of -20 give 800 * 0.5 - 20 = 380.
  Vector2 size{parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
               parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  // The origin is the pivot, so a width of 380 with pivot 0.5 starts at x -190.
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::ReferencePoint() const {
  const RectTransform* p = ParentRect();
  if (!p) return {};
  Rect pr = p->GetRect();
  // The pivot picks a point between the anchors. In a parent from -400 to 400 with anchors 0.25 to
  // 0.75, pivot 0 gives -200 and pivot 0.5 gives 0.
  return {pr.x + pr.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
          pr.y + pr.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
}

void RectTransform::AdoptOutsideMove() {
  if (!lastSolved_) return;
  Vector3 local = LocalPosition();
  Vector2 now{local.x, local.y};
  if (now == *lastSolved_) return;
  // Solved at x 10 and found at x 15, the rectangle gains 5 in its anchored position.
  anchoredPosition_ += now - *lastSolved_;
  lastSolved_ = now;
}

Vector2 RectTransform::AnchoredPosition() const {
  if (lastSolved_) {
    Vector3 local = LocalPosition();
    // Includes an outside move as AdoptOutsideMove would, but stores nothing, so it can stay
    // const.
    return anchoredPosition_ + (Vector2{local.x, local.y} - *lastSolved_);
  }
  return anchoredPosition_;
}

void RectTransform::SolveSelf() {
  // Must come before the position is written below, or an outside move would be lost.
  AdoptOutsideMove();
  if (!ParentRect()) {
    // A rectangle under a plain transform (a world canvas, a root) keeps its own place.
    lastSolved_.reset();
    return;
  }
  Vector2 p = ReferencePoint() + anchoredPosition_;
  Vector3 local = LocalPosition();
  // Layout sets only x and y; depth stays as it was.
  SetLocalPosition({p.x, p.y, local.z});
  lastSolved_ = p;
}

void RectTransform::SolveTree() {
  SolveSelf();
  for (const auto& child : gameObject()->Children()) {
    // A child with a plain transform ends the descent, so rectangles below it are not solved here.
    if (auto* rt = dynamic_cast<RectTransform*>(child->transform())) rt->SolveTree();
  }
}

void RectTransform::Changed() {
  if (gameObject()) SolveTree();
}

Vector2 RectTransform::OffsetMin() const {
  Vector2 a = AnchoredPosition();
  return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::OffsetMax() const {
  Vector2 a = AnchoredPosition();
  return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
  AdoptOutsideMove();
  Vector2 off = v - OffsetMin();
  // Only the lower-left corner moves. With pivot 0.5, size 100 and position 0, setting -50 to -30
  // gives off 20, size 80 and position 10, so the upper edge stays at 50.
  sizeDelta_ = sizeDelta_ - off;
  anchoredPosition_ = anchoredPosition_ + Vector2{off.x * (1 - pivot_.x), off.y * (1 - pivot_.y)};
  Changed();
}

void RectTransform::SetOffsetMax(Vector2 v) {
  AdoptOutsideMove();
  Vector2 off = v - OffsetMax();
  // The mirror case: the size grows by the shift and the pivot takes its share, so the lower-left
  // corner stays.
  sizeDelta_ = sizeDelta_ + off;
  anchoredPosition_ = anchoredPosition_ + Vector2{off.x * pivot_.x, off.y * pivot_.y};
  Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Vector2 parentSize{};
  if (const RectTransform* p = ParentRect()) parentSize = p->GetRect().size();
  // Solves the size formula of GetRect for the delta: 500 wanted in an 800 parent with anchors 0
  // to 1 gives -300.
  if (axis == 0) sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  else sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  Changed();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = GetRect();
  // The order is lower left, upper left, upper right, lower right, so entries 0 and 2 are opposite
  // corners; callers rely on this.
  return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0},
          Vector3{r.xMax(), r.yMax(), 0}, Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  auto corners = GetLocalCorners();
  Matrix4x4 m = LocalToWorldMatrix();
  for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
  return corners;
}

void RectTransform::CopyFrom(const Transform& other) {
  Transform::CopyFrom(other);
  if (const auto* o = dynamic_cast<const RectTransform*>(&other)) {
    anchorMin_ = o->anchorMin_;
    anchorMax_ = o->anchorMax_;
    pivot_ = o->pivot_;
    // Read through the method, so an outside move not yet adopted by the source is copied too.
    anchoredPosition_ = o->AnchoredPosition();
    sizeDelta_ = o->sizeDelta_;
  }
  // Without this, the copied local position would be compared with the old solved one and taken
  // for an outside move.
  lastSolved_.reset();
}

void RectTransform::Reflect(Reflector& r) {
  r.Field("anchorMin", anchorMin_);
  r.Field("anchorMax", anchorMax_);
  r.Field("pivot", pivot_);
  r.Field("anchoredPosition", anchoredPosition_);
  r.Field("sizeDelta", sizeDelta_);
}

}  // namespace Engine
