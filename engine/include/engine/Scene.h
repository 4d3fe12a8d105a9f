// A scene: a named set of root objects that is loaded and unloaded as one.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
namespace detail {
struct GameObjectAccess;
}

class Scene {
 public:
  explicit Scene(std::string name, bool loaded = true) : name_(std::move(name)), loaded_(loaded) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // Objects of an unloaded scene (the templates' holder) never run hooks.
  bool IsLoaded() const { return loaded_; }
  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
  // The root of that name, or the object at a path whose first part names a root.
  GameObject* Find(std::string_view path) const;

 private:
  friend class GameObject;
  friend struct detail::GameObjectAccess;
  friend class Transform;
  friend class SceneManager;
  std::string name_;
  bool loaded_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace Engine
