// The runtime's inner state, shared by the engine's own sources (not a public header).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace Engine {

namespace detail {

// Hook calls: activation, starts, updates, pauses and deferred destruction.
class Lifecycle {
 public:
  // Runs create and enable hooks for the objects of this tree that are now active in the
  // hierarchy, ranked by execution order, then tree order.
  void Activate(GameObject& root);
  void Activate(const std::vector<GameObject*>& roots);
  void Activate(GameObject* const* roots, size_t count);
  // Runs disable hooks and stops routines for the objects of this tree that were active.
  void Deactivate(GameObject& root);
  void ActivateComponent(Component& c);  // a component added to an active object
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void RunPendingStarts();
  void Update();
  void LateUpdate();
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationFocus(bool focused);
  void QueueDestroy(GameObject& go);
  void QueueDestroy(Component& c);
  void ProcessDestroys();
  // Runs disable and destroy hooks for a whole tree and frees it (scene unload, destroy).
  void TearDown(std::unique_ptr<GameObject> root);

  static int OrderOf(const Component& c);

 private:
  void CollectActive(GameObject& go, std::vector<Component*>& out);
  // Components of active objects that have been created, for the application-wide hooks.
  std::vector<Handle<Component>> AwokenComponents();
  void CallDestroyHooks(GameObject& go);
  std::vector<Handle<Component>> pendingStarts_;
  std::vector<Handle<GameObject>> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;
  std::vector<Component*> updateList_;
  std::vector<Component*> scratch_;
  // Lists that switching objects on and off gather into, kept between calls so that a pooled
  // object going on and off allocates nothing; one set per nesting level (a hook may switch
  // other objects), in a deque so that a deeper level never moves a shallower one's.
  struct Gathered {
    std::vector<Component*> components;
    std::vector<Handle<Component>> handles;
    std::vector<GameObject*> objects;
  };
  std::deque<Gathered> gathered_;
  size_t gatheredDepth_ = 0;
  Gathered& EnterGathering();
  void LeaveGathering(Gathered& g);
};

// Routines of every component, resumed at their phase of the frame.
class RoutineScheduler {
 public:
  RoutineHandle Start(Component& owner, Routine routine, std::string name);
  void Stop(RoutineHandle handle);
  void Stop(const Component& owner, std::string_view name);
  void StopAll(const Component& owner);
  void StopEverything();
  void ResumeFrame();       // after Update: frame, seconds, conditions, async
  void ResumeEndOfFrame();  // after drawing
  size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    std::uint64_t id;
    Handle<Component> owner;
    Routine::Handle root;
    std::string name;
    bool running = false;
    bool stopped = false;
  };
  // Resumes the innermost routine of an entry; returns false once it has ended.
  bool Resume(Entry& e);
  static Routine::promise_type& Innermost(Routine::Handle root);
  bool Due(const WaitRequest& w, bool endOfFrame) const;
  void Sweep();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t nextId_ = 1;
};

struct GameObjectAccess {
  static std::vector<std::unique_ptr<Component>>& Components(GameObject& go) { return go.components_; }
  static std::vector<std::unique_ptr<GameObject>>& Children(GameObject& go) { return go.children_; }
  static void SetScene(GameObject& go, Scene* s);
  static bool& DestroyQueued(GameObject& go) { return go.destroyQueued_; }
  static bool& DestroyQueued(Component& c) { return c.destroyQueued_; }
  static GameObject*& Parent(GameObject& go) { return go.parent_; }
  static void SetTransform(GameObject& go, Transform* t) { go.transform_ = t; }
  static void SetOwner(Component& c, GameObject* go) { c.gameObject_ = go; }
  static void SetTypeInfo(Component& c, const TypeInfo* t) { c.typeInfo_ = t; }
  static void SetExecutionOrder(Component& c, int order) { c.executionOrder_ = order; }
  static bool& ActiveSelf(GameObject& go) { return go.activeSelf_; }
  static GameObject* NewObject(std::string name) { return new GameObject(std::move(name)); }
  // Takes the object out of its parent's (or scene's) list, handing over ownership.
  static std::unique_ptr<GameObject> Detach(GameObject& go);
  // Appends an owned object under a parent, or as a root of a scene.
  static void Attach(std::unique_ptr<GameObject> go, GameObject* parent, Scene* scene);
};

}  // namespace detail

struct Runtime::State {
  // Time.
  float deltaTime = 0, unscaledDeltaTime = 0;
  double gameTime = 0, unscaledTime = 0, realtime = 0, startTime = 0;
  float timeScale = 1;
  float maximumDeltaTime = 1.f / 3.f;
  std::int64_t frameCount = 0;

  // Scenes: the persistent one, the active one, and the holder of template prototypes.
  std::unique_ptr<Scene> persistentScene;
  std::unique_ptr<Scene> activeScene;
  std::unique_ptr<Scene> templateScene;
  std::map<std::string, GameObject*, std::less<>> templates;
  // Templates being built, outermost first. A template is registered only once built, so one
  // that places a copy of itself (directly or through others) is caught here.
  std::vector<std::string> templatesLoading;
  std::string pendingSceneLoad;
  bool hasPendingLoad = false;

  detail::Lifecycle lifecycle;
  detail::RoutineScheduler routines;

  // Input.
  std::array<bool, static_cast<size_t>(Key::Count)> keyHeld{};
  std::array<std::int64_t, static_cast<size_t>(Key::Count)> keyDownFrame{};
  std::array<std::int64_t, static_cast<size_t>(Key::Count)> keyUpFrame{};

  // Device.
  int screenWidth = 0, screenHeight = 0;
  float screenDpi = 0;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  int targetFrameRate = 60;
  int textureLimit = 0;
  int antiAliasing = 0;
};

namespace detail {
// The live runtime's state, or none between runtimes (the class-wide facades read through it).
inline Runtime::State* LiveState() {
  Runtime* r = Runtime::CurrentOrNull();
  return r ? &r->GetState() : nullptr;
}
}  // namespace detail

}  // namespace Engine
