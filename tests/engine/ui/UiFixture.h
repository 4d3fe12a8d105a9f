// Shared helpers of the interface tests: a screen canvas, boxes placed in screen pixels, and
// handler components that record what the event system delivers.
#pragma once

#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/EventHandlers.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"

namespace UiTest {

inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

inline void Note(const Engine::Component& c, const char* what, const Engine::PointerEventData& d) {
  Log().push_back(c.gameObject()->name() + "." + what + "#" + std::to_string(d.pointerId));
}

// Press, release, hover and click handler (a lane, a button).
class PressRecorder : public Engine::Component,
                      public Engine::IPointerDownHandler,
                      public Engine::IPointerUpHandler,
                      public Engine::IPointerEnterHandler,
                      public Engine::IPointerExitHandler,
                      public Engine::IPointerClickHandler {
 public:
  void OnPointerDown(Engine::PointerEventData& d) override { Note(*this, "down", d); }
  void OnPointerUp(Engine::PointerEventData& d) override { Note(*this, "up", d); }
  void OnPointerEnter(Engine::PointerEventData& d) override { Note(*this, "enter", d); }
  void OnPointerExit(Engine::PointerEventData& d) override { Note(*this, "exit", d); }
  void OnPointerClick(Engine::PointerEventData& d) override { Note(*this, "click", d); }
};

// Drag handler (a swipe detector).
class DragRecorder : public Engine::Component,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler {
 public:
  void OnBeginDrag(Engine::PointerEventData& d) override { Note(*this, "beginDrag", d); }
  void OnDrag(Engine::PointerEventData& d) override { Note(*this, "drag", d); }
  void OnEndDrag(Engine::PointerEventData& d) override { Note(*this, "endDrag", d); }
};

inline Engine::GameObject* MakeCanvas(const std::string& name = "Canvas",
                                      Engine::Canvas::RenderMode mode = Engine::Canvas::RenderMode::ScreenSpaceOverlay) {
  auto* go = Engine::GameObject::Create(name);
  go->AddComponent<Engine::RectTransform>();
  go->AddComponent<Engine::Canvas>()->renderMode = mode;
  Engine::EventSystem::Get().SolveLayouts();
  return go;
}

// A rectangle whose lower-left corner is `pos` and size `size` in its parent's units,
// anchored at the parent's lower-left corner.
inline Engine::RectTransform* Box(const std::string& name, Engine::GameObject* parent, Engine::Vector2 pos,
                                  Engine::Vector2 size) {
  auto* go = Engine::GameObject::Create(name, parent->transform());
  auto* rt = go->AddComponent<Engine::RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

// A box with an image that takes pointer events.
inline Engine::GameObject* Target(const std::string& name, Engine::GameObject* parent, Engine::Vector2 pos,
                                  Engine::Vector2 size) {
  auto* rt = Box(name, parent, pos, size);
  rt->gameObject()->AddComponent<Engine::UI::Image>();
  return rt->gameObject();
}

}  // namespace UiTest
