// Base of the drawn interface widgets (images, labels): a colour, whether it takes pointer
// events, and the canvas it belongs to. The widgets live in Engine::UI, beside the canvas and
// the event system in Engine.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"

namespace Engine {
class Canvas;
class RectTransform;
class UiDrawList;
}  // namespace Engine

namespace Engine::UI {

class Graphic : public Component {
 public:
  Color color = Color::White();
  // Pointer events hit this graphic (and so its object and its ancestors' handlers).
  bool raycastTarget = true;
  // A multiplier set by widgets (a button's state colour, a toggle's check mark), kept apart
  // from the authored colour so that neither overwrites the other.
  Color tint = Color::White();
  Color DrawColor() const { return color * tint; }

  // The nearest canvas up the tree; none outside a canvas.
  Canvas* GetCanvas() const;
  // The object's layout rectangle; none when the object has a plain transform.
  RectTransform* Rect() const;
  // A point in the rectangle's local units (relative to the pivot) that counts as a hit.
  virtual bool IsRaycastLocationValid(Vector2 localPoint) const;
  // Appends this graphic's triangles in local units.
  virtual void Populate(UiDrawList& out) = 0;

  void Reflect(Reflector& r) override;
};

}  // namespace Engine::UI
