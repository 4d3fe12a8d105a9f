// Pointer handler interfaces: a component derives from the ones it needs, and the event system
// delivers to the nearest object up the tree from the hit that has a handler.
#pragma once

#include <string>

#include "engine/Input.h"
#include "engine/PointerEventData.h"

namespace Engine {

class IEventHandler {
 public:
  virtual ~IEventHandler() = default;
};

class IPointerDownHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerEnterHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerClickHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler : public virtual IEventHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler : public virtual IEventHandler {
 public:
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler : public virtual IEventHandler {
 public:
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

// The selected object (an input field) gets typed text and editing keys until it is
// deselected by a press elsewhere or by its own choice.
class ITextInputHandler : public virtual IEventHandler {
 public:
  virtual void OnTextInput(const std::string& text) = 0;
  virtual void OnEditKey(Key key) = 0;
  virtual void OnDeselect() {}
};

}  // namespace Engine
