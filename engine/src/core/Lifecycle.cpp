// The order of hook calls: creation and enabling on activation, starts before the first
// update, updates ranked by execution order, and destruction at the end of the frame.
#include <algorithm>

#include "RuntimeState.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"

namespace Engine::detail {

// Decides when component hooks run and in which order. Activation gathers a tree's components,
// sorts them and calls Awake and OnEnable, which queues Start; RunPendingStarts then makes a
// component eligible for Update and LateUpdate. Flags on each component record how far it has come
// and are set before the hook they guard, so a hook that re-enters the lifecycle does not run
// twice. Destruction is queued as handles and carried out by ProcessDestroys, which must come
// after LateUpdate because that reuses the list built by Update.
int Lifecycle::OrderOf(const Component& c) { return c.executionOrder_; }

namespace {
void SortByOrder(std::vector<Component*>& list) {
  bool mixed = std::any_of(list.begin(), list.end(),
                           [](Component* c) { return Lifecycle::OrderOf(*c) != 0; });
  if (!mixed) return;
  // Stable by tree order, without the temporary buffer a stable sort takes every frame.
  struct Ranked {
    int order;
    size_t position;
    Component* component;
  };
  // The buffer keeps its capacity between calls. No hook runs while it is in use, so a nested call
  // cannot overwrite it.
  static std::vector<Ranked> ranked;
  ranked.clear();
  for (size_t i = 0; i < list.size(); ++i) ranked.push_back({Lifecycle::OrderOf(*list[i]), i, list[i]});
  std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    // Position breaks ties: orders 0, -5, 0 give the second component first, then the first and
    // the third.
    return a.order != b.order ? a.order < b.order : a.position < b.position;
  });
  for (size_t i = 0; i < list.size(); ++i) list[i] = ranked[i].component;
}

void CollectNewlyActive(GameObject& go, std::vector<Component*>& out) {
  // An inactive object ends the descent, since nothing below it can be active either.
  if (!go.ActiveInHierarchy()) return;
  for (auto& c : go.Components()) out.push_back(c.get());
  for (auto& child : go.Children()) CollectNewlyActive(*child, out);
}

// The objects of a tree that were active before it left the hierarchy: the root, and below
// it every object whose own flag is on.
void CollectWasActive(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (auto& child : go.Children()) {
    if (child->ActiveSelf()) CollectWasActive(*child, out);
  }
}
}  // namespace

// Hooks can switch other objects on or off, so gatherings nest: the outer call uses slot 0, one
// made from its hook slot 1. The outer call still holds its reference when gathered_ grows, so the
// container must not move its elements on emplace_back. Cleared lists keep their capacity for the
// next use.
Lifecycle::Gathered& Lifecycle::EnterGathering() {
  if (gatheredDepth_ == gathered_.size()) gathered_.emplace_back();
  Gathered& g = gathered_[gatheredDepth_++];
  g.components.clear();
  g.handles.clear();
  g.objects.clear();
  return g;
}

// Must be called in reverse order of EnterGathering, because the depth alone says which slot is
// free.
void Lifecycle::LeaveGathering(Gathered& g) {
  g.handles.clear();  // no lifeline outlives the call
  --gatheredDepth_;
}

void Lifecycle::Activate(GameObject& root) {
  GameObject* roots[1] = {&root};
  Activate(roots, 1);
}

void Lifecycle::Activate(const std::vector<GameObject*>& roots) { Activate(roots.data(), roots.size()); }

// Components of all roots are gathered before the first hook, so execution order holds across the
// roots and not just within each one.
void Lifecycle::Activate(GameObject* const* roots, size_t count) {
  Gathered& g = EnterGathering();
  for (size_t i = 0; i < count; ++i) CollectNewlyActive(*roots[i], g.components);
  SortByOrder(g.components);
  g.handles.assign(g.components.begin(), g.components.end());
  // Handles: a create hook may destroy or replace what comes after it.
  for (auto& h : g.handles) {
    if (Component* c = h.Get()) ActivateComponent(*c);
  }
  LeaveGathering(g);
}

void Lifecycle::ActivateComponent(Component& c) {
  if (c.destroyQueued_) return;
  if (!c.awoken_) {
    // Awake waits for an active object but not for the enabled flag; a disabled component on an
    // active object gets Awake without OnEnable.
    if (!c.gameObject_->ActiveInHierarchy()) return;
    c.awoken_ = true;
    c.Awake();
  }
  EnableComponent(c);
}

void Lifecycle::EnableComponent(Component& c) {
  // The two methods call each other, but not endlessly: ActivateComponent either returns early or
  // sets awoken_ before it comes back here.
  if (!c.awoken_) {
    ActivateComponent(c);
    return;
  }
  // The create hook may have switched the object or the component off.
  if (c.enableCalled_ || !c.enabled_ || c.destroyQueued_ || !c.gameObject_->ActiveInHierarchy()) return;
  c.enableCalled_ = true;
  c.OnEnable();
  // startQueued_ keeps a component that is switched off and on again before its start from being
  // queued twice.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
  }
}

// OnDisable is paired with OnEnable: a component whose enable hook has not run gets none, and a
// repeated call does nothing.
void Lifecycle::DisableComponent(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  c.OnDisable();
}

void Lifecycle::Deactivate(GameObject& root) {
  Gathered& g = EnterGathering();
  CollectWasActive(root, g.objects);
  // Coroutines stop before OnDisable when an object is deactivated. Switching off a single
  // component goes straight to DisableComponent, which does not stop them itself.
  auto& routines = Runtime::Current().GetState().routines;
  for (GameObject* go : g.objects) {
    for (size_t i = 0; i < go->Components().size(); ++i) {
      Component& c = *go->Components()[i];
      routines.StopAll(c);
      DisableComponent(c);
    }
  }
  LeaveGathering(g);
}

void Lifecycle::RunPendingStarts() {
  if (pendingStarts_.empty()) return;
  std::vector<Handle<Component>> batch;
  // Swapping takes the current batch; components enabled by a Start hook land in the emptied queue
  // and wait for the next call.
  batch.swap(pendingStarts_);
  scratch_.clear();
  for (auto& h : batch) {
    if (Component* c = h.Get()) scratch_.push_back(c);
  }
  SortByOrder(scratch_);
  std::vector<Component*> ready;
  ready.swap(scratch_);
  for (Component* c : ready) {
    // Cleared before the test, so that a skipped component can be queued again by its next
    // OnEnable.
    c->startQueued_ = false;
    // A component switched off before its start waits for its next enable.
    if (c->started_ || !c->enableCalled_ || c->destroyQueued_) continue;
    c->started_ = true;
    c->Start();
  }
}

void Lifecycle::CollectActive(GameObject& go, std::vector<Component*>& out) {
  // The object's own flag is enough here, because the walk starts at the root and stops at the
  // first inactive object.
  if (!go.ActiveSelf()) return;
  for (auto& c : go.Components()) {
    if (c->started_ && c->enableCalled_) out.push_back(c.get());
  }
  for (auto& child : go.Children()) CollectActive(*child, out);
}

void Lifecycle::Update() {
  updateList_.clear();
  auto& state = Runtime::Current().GetState();
  for (Scene* scene : {state.persistentScene.get(), state.activeScene.get()}) {
    if (!scene) continue;
    for (auto& root : scene->Roots()) CollectActive(*root, updateList_);
  }
  SortByOrder(updateList_);
  for (size_t i = 0; i < updateList_.size(); ++i) {
    Component* c = updateList_[i];
    // Tested again because an earlier Update in this pass may have disabled the component or
    // queued it for destruction.
    if (c->enableCalled_ && !c->destroyQueued_) c->Update();
  }
}

void Lifecycle::LateUpdate() {
  for (size_t i = 0; i < updateList_.size(); ++i) {
    Component* c = updateList_[i];
    if (c->IsAlive() && c->enableCalled_ && !c->destroyQueued_) c->LateUpdate();
  }
}

void Lifecycle::BroadcastApplicationPause(bool paused) {
  // The handles are a snapshot, so hooks may create or destroy components during the broadcast.
  // Disabled components are included as long as they are awake and their object is active.
  for (auto& h : AwokenComponents()) {
    if (Component* c = h.Get()) c->OnApplicationPause(paused);
  }
}

void Lifecycle::BroadcastApplicationFocus(bool focused) {
  for (auto& h : AwokenComponents()) {
    if (Component* c = h.Get()) c->OnApplicationFocus(focused);
  }
}

std::vector<Handle<Component>> Lifecycle::AwokenComponents() {
  std::vector<Handle<Component>> targets;
  ForEachLoadedObject([&](GameObject& go) {
    if (!go.ActiveInHierarchy()) return;
    for (auto& c : go.Components()) {
      if (c->awoken_) targets.emplace_back(c.get());
    }
  });
  return targets;
}

// Handles cover the case where a parent and its child are both queued: once the parent is freed,
// the child's handle yields null and is skipped.
void Lifecycle::QueueDestroy(GameObject& go) { destroyObjects_.emplace_back(&go); }
void Lifecycle::QueueDestroy(Component& c) { destroyComponents_.emplace_back(&c); }

void Lifecycle::CallDestroyHooks(GameObject& go) {
  auto& routines = Runtime::Current().GetState().routines;
  for (size_t i = 0; i < go.Components().size(); ++i) {
    Component& c = *go.Components()[i];
    routines.StopAll(c);
    if (c.awoken_) {
      // Clearing awoken_ first limits OnDestroy to one call; components that never woke get none.
      // Parents are handled before their children.
      c.awoken_ = false;
      c.OnDestroy();
    }
  }
  for (size_t i = 0; i < go.Children().size(); ++i) CallDestroyHooks(*go.Children()[i]);
}

void Lifecycle::TearDown(std::unique_ptr<GameObject> root) {
  if (!root) return;
  // OnDisable reaches the whole tree before the first OnDestroy. Testing the root's own flag makes
  // this work whether or not its scene still counts as loaded.
  if (root->ActiveSelf()) Deactivate(*root);
  CallDestroyHooks(*root);
  root.reset();
}

void Lifecycle::ProcessDestroys() {
  // Hooks may destroy more; keep going until nothing is left for this frame.
  for (int round = 0; round < 16 && (!destroyComponents_.empty() || !destroyObjects_.empty()); ++round) {
    std::vector<Handle<Component>> components;
    components.swap(destroyComponents_);
    for (auto& h : components) {
      Component* c = h.Get();
      if (!c) continue;
      Runtime::Current().GetState().routines.StopAll(*c);
      DisableComponent(*c);
      if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
      }
      auto& list = GameObjectAccess::Components(*c->gameObject());
      // The component is searched by address after its hooks have run, since they may have changed
      // the list and shifted its position.
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    std::vector<Handle<GameObject>> objects;
    objects.swap(destroyObjects_);
    for (auto& h : objects) {
      GameObject* go = h.Get();
      if (!go) continue;
      if (go->ActiveInHierarchy()) Deactivate(*go);
      CallDestroyHooks(*go);
      // The handle is read again because a hook may already have freed the object.
      if (h.Get()) GameObjectAccess::Detach(*go).reset();
    }
  }
}

}  // namespace Engine::detail
