// Scene objects: a name, an active flag, a transform, components and children.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace Engine {

class Scene;

class GameObject : public Object {
 public:
  // A new active object at the root of the active scene, or under `parent`.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool ActiveSelf() const { return activeSelf_; }
  // Active itself, every ancestor active, and in a loaded scene (templates never are).
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  // Adding a component to an active object runs its create and enable hooks at once; a
  // Transform subclass (a layout rectangle) replaces the object's transform.
  template <class T>
  T* AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AddComponentInstance(std::make_unique<T>(), typeid(T)));
  }
  // By registered type name; none (and an error) for unknown names.
  Component* AddComponent(std::string_view typeName);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) return t;
    }
    return nullptr;
  }
  Component* GetComponent(std::string_view typeName) const;
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) out.push_back(t);
    }
    return out;
  }
  // Self included; only active objects unless told otherwise.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchyOrTemplate()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_) {
      if (T* t = g->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Children in sibling order.
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
  GameObject* Parent() const { return parent_; }

  // Destruction takes effect at the end of the frame; handles read as none from then on.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  // Keeps a root object (and its tree) alive across scene loads.
  static void DontDestroyOnLoad(GameObject* object);
  // The first active object of that name (or path "A/B") in the loaded scenes.
  static GameObject* Find(std::string_view nameOrPath);

 private:
  friend struct detail::GameObjectAccess;
  friend class Transform;
  friend class Scene;

  explicit GameObject(std::string name) : name_(std::move(name)) {}
  Component* AddComponentInstance(std::unique_ptr<Component> component, std::type_index type);
  bool ActiveInHierarchyOrTemplate() const;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchyOrTemplate()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }

  std::string name_;
  bool activeSelf_ = true;
  bool destroyQueued_ = false;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

template <class T>
T* Transform::FindComponent(std::string_view path) const {
  Transform* t = Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

// Finds the first component of that type on an active object of the loaded scenes.
template <class T>
T* FindObjectOfType();
template <class T>
std::vector<T*> FindObjectsOfType();

namespace detail {
// Visits every object of the loaded scenes in tree order (persistent scene first).
void ForEachLoadedObject(const std::function<void(GameObject&)>& visit);
}  // namespace detail

template <class T>
T* FindObjectOfType() {
  T* found = nullptr;
  detail::ForEachLoadedObject([&found](GameObject& go) {
    if (!found && go.ActiveInHierarchy()) found = go.GetComponent<T>();
  });
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> out;
  detail::ForEachLoadedObject([&out](GameObject& go) {
    if (go.ActiveInHierarchy()) {
      for (T* t : go.GetComponents<T>()) out.push_back(t);
    }
  });
  return out;
}

}  // namespace Engine
