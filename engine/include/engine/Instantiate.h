// Copies of objects and templates: the copy's references into its own tree point at the copy.
#pragma once

#include <string_view>

#include "engine/GameObject.h"

namespace Engine {


// A copy of `original` (a scene object or a template's prototype) at the root of the active
// scene or under `parent`, keeping its local values. An inactive original gives an inactive copy
// whose create hooks wait for its first activation.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

template <class T>
T* Instantiate(const T* originalComponent, Transform* parent = nullptr) {
  if (!originalComponent) return nullptr;
  GameObject* copy = Instantiate(originalComponent->gameObject(), parent);
  return copy ? copy->template GetComponent<T>() : nullptr;
}

// The prototype of a template resource ("Prefabs/Note" → Prefabs/Note.template.xml), loaded
// once and kept; none (and an error naming the file and element) when it cannot be read.
GameObject* LoadTemplate(std::string_view path);
// Forgets loaded templates (their prototypes are destroyed).
void UnloadTemplates();

}  // namespace Engine
