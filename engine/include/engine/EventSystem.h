// Pointer routing: each frame's pointer events are raycast against interface graphics and 2D
// colliders and delivered to handlers up the tree, per pointer; its key events go to the text
// field being edited, or to whoever follows OnKey.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/Event.h"
#include "engine/EventHandlers.h"
#include "engine/Input.h"
#include "engine/Runtime.h"

namespace Engine {

class Canvas;
class Camera;
namespace UI {
class Graphic;
}

class EventSystem : public Runtime::Service {
 public:
  EventSystem();
  ~EventSystem() override;

  // The live runtime's event system, started on first use.
  static EventSystem& Get();

  // 0.2 cm at the screen's density (96 dpi when the platform reports none).
  static float DragThresholdPixels();

  struct RaycastResult {
    GameObject* object = nullptr;
    bool isInterface = false;
    float distance = 0;  // along the camera ray, for world hits
  };
  // Everything under a screen point, front first: interface graphics by canvas order, then
  // colliders by distance. Interface in front blocks the world: when a graphic is hit, no
  // collider is returned.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
  GameObject* Raycast(Vector2 screenPoint);

  // Handles one event as if it came from the platform queue (the frame hook does this for
  // every event of the frame, in order).
  void Process(const PlatformEvent& event);

  // Key presses (true) and releases (false) that no text field took, in the frame's order, as
  // they are processed: input components of the game turn them into their own actions, for
  // instance pointers of their own (ids beyond any finger's) pressed through Process.
  Event<Key, bool> OnKey;

  // The state of a pointer that has had events; none for an unknown pointer.
  const PointerEventData* Pointer(int pointerId) const;
  int PressedPointerCount() const;

  // The object that receives text and editing keys (an input field), or none.
  GameObject* Selected() const { return selected_.Get(); }
  void SetSelected(GameObject* object);

  // Canvases register themselves while enabled.
  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  // Root canvases in drawing order (back to front).
  std::vector<Canvas*> RootCanvasesInOrder() const;
  // The same into `out` (replaced), so that a caller keeping its list allocates nothing a frame.
  void RootCanvasesInOrder(std::vector<Canvas*>& out) const;
  // Places every canvas over the screen and solves its layout.
  void SolveLayouts();

  // The nearest object from `object` up the tree with an active and enabled handler
  // component of kind H; none when there is none.
  template <class H>
  static GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* g = object; g; g = g->Parent()) {
      if (HasHandler<H>(g)) return g;
    }
    return nullptr;
  }
  template <class H>
  static bool HasHandler(GameObject* object) {
    if (!object) return false;
    for (const auto& c : object->Components()) {
      if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return true;
    }
    return false;
  }
  // Calls every handler of kind H on `object`; false when there was none.
  template <class H>
  static bool Execute(GameObject* object, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
    if (!object) return false;
    // Handles: a handler may destroy or switch off the ones after it. An object has a handler
    // or two of a kind; past a few, they spill into a list.
    constexpr std::size_t INLINE = 8;
    Handle<Component> inlineTargets[INLINE];
    std::vector<Handle<Component>> more;
    std::size_t count = 0;
    for (const auto& c : object->Components()) {
      if (!dynamic_cast<H*>(c.get()) || !c->IsActiveAndEnabled()) continue;
      if (count < INLINE) inlineTargets[count] = c.get();
      else more.emplace_back(c.get());
      ++count;
    }
    for (std::size_t i = 0; i < count; ++i) {
      Component* c = (i < INLINE ? inlineTargets[i] : more[i - INLINE]).Get();
      if (c && c->IsActiveAndEnabled()) (dynamic_cast<H*>(c)->*fn)(data);
    }
    return count > 0;
  }
  // Execute on the nearest handling object up the tree; returns that object.
  template <class H>
  static GameObject* ExecuteHierarchy(GameObject* object, PointerEventData& data,
                                      void (H::*fn)(PointerEventData&)) {
    GameObject* target = GetEventHandler<H>(object);
    if (target) Execute<H>(target, data, fn);
    return target;
  }

 private:
  static constexpr size_t MAX_POINTERS = 64;
  struct PointerState {
    PointerEventData data;
    std::vector<Handle<GameObject>> hovered;  // deepest first
    Handle<GameObject> lastPress;              // for counting repeated clicks
  };
  PointerState& State(int pointerId);
  void Press(PointerState& p, Vector2 position);
  void Move(PointerState& p, Vector2 position);
  void Release(PointerState& p, Vector2 position);
  void UpdateHover(PointerState& p, GameObject* target);
  void ProcessDrag(PointerState& p);
  void Frame();

  std::map<int, PointerState> pointers_;
  std::vector<Handle<Canvas>> canvases_;
  // Lists kept between frames and presses, so that handling them allocates nothing.
  std::vector<Canvas*> layoutOrder_;
  std::vector<Canvas*> raycastCanvases_;
  std::vector<UI::Graphic*> raycastGraphics_;
  std::vector<RaycastResult> raycastWorld_;
  struct Hovering {
    std::vector<GameObject*> chain;
    std::vector<Handle<GameObject>> leaving, staying, entering;
  };
  Hovering hovering_;
  GameObject* Raycast(Vector2 screenPoint, std::vector<RaycastResult>* all);
  Handle<GameObject> selected_;
  int hookId_ = 0;
};

}  // namespace Engine
