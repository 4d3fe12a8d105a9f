// Layout rectangles of the interface canvas: anchors in the parent's rectangle, a pivot, a
// position relative to the anchors and a size relative to the anchors' span.
#pragma once

#include <array>
#include <optional>

#include "engine/Math.h"
#include "engine/Transform.h"

namespace Engine {

class RectTransform : public Transform {
 public:
  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v) { anchorMin_ = v; Changed(); }
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v) { anchorMax_ = v; Changed(); }
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 v) { pivot_ = v; Changed(); }
  // The pivot's offset from the anchors' reference point, in the parent's units.
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 v) { AdoptOutsideMove(); anchoredPosition_ = v; Changed(); }
  // The size minus the span of the anchors.
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v) { sizeDelta_ = v; Changed(); }
  // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
  Vector2 OffsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 OffsetMax() const;
  void SetOffsetMax(Vector2 v);
  // Sets the size along one axis (0 x, 1 y) whatever the anchors are.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The rectangle in local units, relative to the pivot.
  Rect GetRect() const;
  Vector2 Size() const { return GetRect().size(); }
  // Lower-left, upper-left, upper-right, lower-right, in world units (screen pixels on a
  // screen-space canvas).
  std::array<Vector3, 4> GetWorldCorners() const;
  std::array<Vector3, 4> GetLocalCorners() const;

  // Places this rectangle in its parent's and then every child rectangle below it. The canvas
  // calls it each frame; the setters call it for their own subtree.
  void SolveTree();
  void SolveSelf();

  void CopyFrom(const Transform& other) override;
  void Reflect(Reflector& r) override;

 private:
  void Changed();
  // Someone moved the transform directly (an animation, Transform::SetLocalPosition): the
  // layout takes the new place as its anchored position instead of snapping back.
  void AdoptOutsideMove();
  Vector2 ReferencePoint() const;
  const RectTransform* ParentRect() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100, 100};
  std::optional<Vector2> lastSolved_;
};

}  // namespace Engine
