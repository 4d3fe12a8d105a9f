// Scenes own their root objects.
#include "engine/Scene.h"

#include "engine/GameObject.h"

namespace Engine {

// Finds an object by a slash-separated path, matching the first part against the roots and handing
// the rest to Transform::Find.
Scene::~Scene() = default;

GameObject* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->name() != first) continue;
    if (slash == std::string_view::npos) return root.get();
    // If the descent fails, the next root of the same name is tried.
    if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

}  // namespace Engine
