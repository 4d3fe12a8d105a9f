// Pointer routing: raycasts, per-pointer press, hover and drag state, and delivery up the tree.
#include "engine/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "UiRaycast.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

namespace Engine {

EventSystem::EventSystem() {
  hookId_ = Runtime::Current().AddFrameHook(FramePhase::InputDispatch, [this] { Frame(); });
}

EventSystem::~EventSystem() {
  if (auto* r = Runtime::CurrentOrNull()) r->RemoveFrameHook(hookId_);
}

EventSystem& EventSystem::Get() { return Runtime::Current().GetService<EventSystem>(); }

float EventSystem::DragThresholdPixels() {
  float dpi = Screen::Dpi();
  if (dpi <= 0) dpi = 96;
  return 0.2f / 2.54f * dpi;
}

void EventSystem::AddCanvas(Canvas* canvas) {
  for (auto& c : canvases_) {
    if (c.Get() == canvas) return;
  }
  canvases_.emplace_back(canvas);
}

void EventSystem::RemoveCanvas(Canvas* canvas) {
  std::erase_if(canvases_, [canvas](const Handle<Canvas>& c) { return !c || c.Get() == canvas; });
}

std::vector<Canvas*> EventSystem::RootCanvasesInOrder() const {
  std::vector<Canvas*> out;
  RootCanvasesInOrder(out);
  return out;
}

void EventSystem::RootCanvasesInOrder(std::vector<Canvas*>& out) const {
  out.clear();
  auto rank = [](const Canvas* c) {
    return c->renderMode == Canvas::RenderMode::WorldSpace ? 0
           : c->renderMode == Canvas::RenderMode::ScreenSpaceCamera ? 1 : 2;
  };
  auto before = [&](const Canvas* a, const Canvas* b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    return a->sortingOrder < b->sortingOrder;
  };
  for (const Handle<Canvas>& h : canvases_) {
    Canvas* c = h.Get();
    if (!c || !c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
    // Insertion keeps registration order among equals; there are only ever a few canvases.
    auto at = out.end();
    while (at != out.begin() && before(c, *(at - 1))) --at;
    out.insert(at, c);
  }
}

void EventSystem::SolveLayouts() {
  // Kept between frames, and taken out while in use, so that a layout that asks again is safe.
  std::vector<Canvas*> order;
  order.swap(layoutOrder_);
  RootCanvasesInOrder(order);
  for (Canvas* c : order) c->SolveLayout();
  if (layoutOrder_.capacity() < order.capacity()) order.swap(layoutOrder_);
}

std::vector<EventSystem::RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
  std::vector<RaycastResult> out;
  Raycast(screenPoint, &out);
  return out;
}

GameObject* EventSystem::Raycast(Vector2 screenPoint) { return Raycast(screenPoint, nullptr); }

// The interface in front of the world: canvases front to back, graphics top first. With `all`,
// every hit goes there and the first is returned; without, the search stops at the first.
// Only geometry runs here, so the lists kept for it are never in use twice.
GameObject* EventSystem::Raycast(Vector2 screenPoint, std::vector<RaycastResult>* all) {
  GameObject* first = nullptr;
  RootCanvasesInOrder(raycastCanvases_);
  for (auto it = raycastCanvases_.rbegin(); it != raycastCanvases_.rend(); ++it) {
    raycastGraphics_.clear();
    detail::CollectGraphics(*(*it)->gameObject(), raycastGraphics_);
    for (auto g = raycastGraphics_.rbegin(); g != raycastGraphics_.rend(); ++g) {
      if (!(*g)->raycastTarget) continue;
      if (auto d = detail::RaycastGraphic(**g, **it, screenPoint)) {
        if (!first) first = (*g)->gameObject();
        if (!all) return first;
        all->push_back({(*g)->gameObject(), true, *d});
      }
    }
  }
  if (first) return first;
  detail::RaycastWorld(screenPoint, raycastWorld_);
  if (all) all->insert(all->end(), raycastWorld_.begin(), raycastWorld_.end());
  return raycastWorld_.empty() ? nullptr : raycastWorld_.front().object;
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

int EventSystem::PressedPointerCount() const {
  int n = 0;
  for (const auto& [id, p] : pointers_) n += p.data.pressed ? 1 : 0;
  return n;
}

void EventSystem::SetSelected(GameObject* object) {
  GameObject* old = selected_.Get();
  if (old == object) return;
  selected_ = object;
  if (old) {
    for (const auto& c : old->Components()) {
      if (auto* h = dynamic_cast<ITextInputHandler*>(c.get())) h->OnDeselect();
    }
  }
}

EventSystem::PointerState& EventSystem::State(int pointerId) {
  auto [it, inserted] = pointers_.try_emplace(pointerId);
  if (inserted) it->second.data.pointerId = pointerId;
  return it->second;
}

void EventSystem::Frame() {
  SolveLayouts();
  const auto& events = Runtime::Current().FrameEvents();
  for (size_t i = 0; i < events.size(); ++i) Process(events[i]);
  // Some platforms give every touch a new finger id: forget lifted fingers before the table
  // grows (their click counting restarts, nothing else is lost).
  if (pointers_.size() > MAX_POINTERS) {
    std::erase_if(pointers_, [](const auto& entry) { return entry.first != 0 && !entry.second.data.pressed; });
  }
}

void EventSystem::Process(const PlatformEvent& e) {
  using T = PlatformEvent::Type;
  Vector2 pos{e.x, e.y};
  switch (e.type) {
    case T::PointerDown: {
      PointerState& p = State(e.pointerId);
      if (p.data.pressed) Release(p, p.data.position);  // a lost release: end the old press first
      Press(p, pos);
      break;
    }
    case T::PointerMove: Move(State(e.pointerId), pos); break;
    case T::PointerUp: {
      PointerState& p = State(e.pointerId);
      if (p.data.pressed) Release(p, pos);
      break;
    }
    case T::KeyDown:
    case T::KeyUp: {
      if (GameObject* sel = selected_.Get(); sel && e.type == T::KeyDown) {
        for (const auto& c : sel->Components()) {
          if (auto* h = dynamic_cast<ITextInputHandler*>(c.get()); h && c->IsActiveAndEnabled()) {
            h->OnEditKey(e.key);
            return;  // keys go to the field being edited, not to the lanes
          }
        }
      }
      OnKey.Invoke(e.key, e.type == T::KeyDown);
      break;
    }
    case T::Text:
      if (GameObject* sel = selected_.Get()) {
        for (const auto& c : sel->Components()) {
          if (auto* h = dynamic_cast<ITextInputHandler*>(c.get()); h && c->IsActiveAndEnabled())
            h->OnTextInput(e.text);
        }
      }
      break;
    default: break;
  }
}

void EventSystem::UpdateHover(PointerState& p, GameObject* target) {
  PointerEventData& d = p.data;
  std::erase_if(p.hovered, [](const Handle<GameObject>& h) { return !h; });
  if (target && d.pointerEnter.Get() == target) return;
  // The lists are kept between calls and taken out while in use: a handler that moves a
  // pointer again gets lists of its own.
  Hovering lists;
  std::swap(lists, hovering_);
  std::vector<GameObject*>& chain = lists.chain;
  std::vector<Handle<GameObject>>& leaving = lists.leaving;
  std::vector<Handle<GameObject>>& staying = lists.staying;
  std::vector<Handle<GameObject>>& entering = lists.entering;
  chain.clear();
  leaving.clear();
  staying.clear();
  entering.clear();
  for (GameObject* g = target; g; g = g->Parent()) chain.push_back(g);
  GameObject* common = nullptr;
  for (auto& h : p.hovered) {
    if (std::find(chain.begin(), chain.end(), h.Get()) != chain.end()) {
      common = h.Get();
      break;
    }
  }
  // Exits from the deepest hovered object up to the common ancestor, then enters from the
  // new target up to it.
  bool reached = false;
  for (auto& h : p.hovered) {
    if (h.Get() == common) reached = true;
    (reached ? staying : leaving).push_back(h);
  }
  p.hovered.assign(staying.begin(), staying.end());
  for (auto& h : leaving) {
    if (GameObject* g = h.Get()) Execute<IPointerExitHandler>(g, d, &IPointerExitHandler::OnPointerExit);
  }
  d.pointerEnter = target;
  for (GameObject* g : chain) {
    if (g == common) break;
    entering.emplace_back(g);
  }
  p.hovered.insert(p.hovered.begin(), entering.begin(), entering.end());
  for (auto& h : entering) {
    if (GameObject* g = h.Get()) Execute<IPointerEnterHandler>(g, d, &IPointerEnterHandler::OnPointerEnter);
  }
  leaving.clear();
  staying.clear();
  entering.clear();
  std::swap(lists, hovering_);
}

namespace {
template <class H>
bool HasAnyDrag(GameObject* g) {
  return EventSystem::HasHandler<H>(g);
}
GameObject* DragHandlerOf(GameObject* hit) {
  for (GameObject* g = hit; g; g = g->Parent()) {
    if (HasAnyDrag<IDragHandler>(g) || HasAnyDrag<IBeginDragHandler>(g) || HasAnyDrag<IEndDragHandler>(g))
      return g;
  }
  return nullptr;
}
}  // namespace

void EventSystem::Press(PointerState& p, Vector2 position) {
  PointerEventData& d = p.data;
  d.delta = {};
  d.position = position;
  d.pressPosition = position;
  d.pressed = true;
  d.eligibleForClick = true;
  d.dragging = false;
  GameObject* hit = Raycast(position);
  d.pointerCurrentRaycast = hit;
  UpdateHover(p, hit);

  GameObject* pressTarget = ExecuteHierarchy<IPointerDownHandler>(hit, d, &IPointerDownHandler::OnPointerDown);
  if (!pressTarget) pressTarget = GetEventHandler<IPointerClickHandler>(hit);
  auto now = static_cast<float>(Time::UnscaledTime());
  if (pressTarget && pressTarget == p.lastPress.Get() && now - d.clickTime < 0.3f) ++d.clickCount;
  else d.clickCount = 1;
  d.clickTime = now;
  d.pointerPress = pressTarget;
  p.lastPress = pressTarget;
  d.pointerDrag = DragHandlerOf(hit);

  // A press elsewhere ends text editing.
  if (GameObject* sel = selected_.Get(); sel && sel != pressTarget) SetSelected(nullptr);
}

void EventSystem::Move(PointerState& p, Vector2 position) {
  PointerEventData& d = p.data;
  d.delta = position - d.position;
  d.position = position;
  // Fingers and lane keys exist only while pressed; the mouse hovers without a press.
  if (!d.pressed && d.IsTouchLike()) return;
  GameObject* hit = Raycast(position);
  d.pointerCurrentRaycast = hit;
  UpdateHover(p, hit);
  if (d.pressed) ProcessDrag(p);
}

void EventSystem::ProcessDrag(PointerState& p) {
  PointerEventData& d = p.data;
  if (!d.pointerDrag) return;
  if (!d.dragging) {
    Vector2 moved = d.position - d.pressPosition;
    float threshold = DragThresholdPixels();
    if (moved.x * moved.x + moved.y * moved.y < threshold * threshold) return;
    d.dragging = true;
    d.eligibleForClick = false;  // a click needs no drag
    Execute<IBeginDragHandler>(d.pointerDrag.Get(), d, &IBeginDragHandler::OnBeginDrag);
    // The drag belongs to another handler: the press target is released (a held lane lets go).
    if (GameObject* press = d.pointerPress.Get(); press && press != d.pointerDrag.Get()) {
      Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
      d.pointerPress = nullptr;
    }
  }
  if (GameObject* drag = d.pointerDrag.Get()) Execute<IDragHandler>(drag, d, &IDragHandler::OnDrag);
}

void EventSystem::Release(PointerState& p, Vector2 position) {
  PointerEventData& d = p.data;
  d.delta = position - d.position;
  d.position = position;
  GameObject* hit = Raycast(position);
  d.pointerCurrentRaycast = hit;
  if (d.pressed && position != d.pressPosition && !d.dragging) {
    // A release far from the press without moves in between still counts as a drag.
    ProcessDrag(p);
  }
  GameObject* press = d.pointerPress.Get();
  if (press) Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
  GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit);
  if (press && press == clickHandler && d.eligibleForClick)
    Execute<IPointerClickHandler>(press, d, &IPointerClickHandler::OnPointerClick);
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.pressed = false;
  if (d.dragging) {
    if (GameObject* drag = d.pointerDrag.Get()) Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
  }
  d.dragging = false;
  d.pointerDrag = nullptr;
  // A lifted finger is no longer over anything: its exits come after its up.
  UpdateHover(p, d.IsTouchLike() ? nullptr : hit);
}

}  // namespace Engine
