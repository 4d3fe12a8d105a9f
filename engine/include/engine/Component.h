// Components: the game's behaviour, attached to scene objects and called by the frame loop.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TypeRegistry.h"

namespace Engine {

class GameObject;
class Transform;
class Reflector;
struct TypeInfo;
namespace detail {
class Lifecycle;
struct GameObjectAccess;
}  // namespace detail

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  // The `enabled` flag: a disabled component gets no updates; its routines keep running.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // The registered type name ("GameController"); empty for unregistered types.
  const std::string& TypeName() const;

  // Authored fields and named operations (see Reflection.h).
  virtual void Reflect(Reflector&) {}

  // Shortcuts to the owner's lookups.
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Routines run on the main thread, resumed by the frame loop. Starting one runs it at once up
  // to its first wait. They stop when the owner's object is deactivated or destroyed, but not
  // when the component is disabled.
  RoutineHandle StartCoroutine(Routine routine, std::string name = {});
  void StopCoroutine(RoutineHandle handle);
  void StopCoroutine(std::string_view name);
  void StopAllCoroutines();

 protected:
  // Life-cycle hooks, in the order the frame loop calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // The window got or lost the focus (another window in front, a browser opened from the game).
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class detail::Lifecycle;
  friend struct detail::GameObjectAccess;
  friend class GameObject;

  GameObject* gameObject_ = nullptr;
  const TypeInfo* typeInfo_ = nullptr;
  int executionOrder_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyQueued_ = false;
};

}  // namespace Engine
