// Copies of object trees and the template prototypes they are made from.
#include "engine/Instantiate.h"

#include <algorithm>
#include <unordered_map>

#include "../core/RuntimeState.h"
#include "SceneBuilder.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"

namespace Engine {

using detail::GameObjectAccess;

namespace {

// Templates placing copies of other templates build each other recursively; real ones nest a
// few levels, and the bound keeps a long chain of files from exhausting the stack.
constexpr std::size_t MAX_TEMPLATE_NESTING = 32;

// Maps originals to their copies while a tree is cloned. An object not in the map comes back
// unchanged, so a reference leading out of the tree still points at the same outside object, and
// null stays null.
class RemapContext : public CopyContext {
 public:
  std::unordered_map<const Object*, Object*> map;
  Object* Remap(Object* original) override {
    if (!original) return nullptr;
    auto it = map.find(original);
    return it == map.end() ? original : it->second;
  }
};

// First pass of a clone: makes the objects and components, fills the map and lists the component
// pairs. No reflected fields are copied yet, because a field may refer to an object further on
// that has no copy so far.
std::unique_ptr<GameObject> CloneTree(const GameObject& original, RemapContext& ctx,
                                      std::vector<std::pair<Component*, Component*>>& pairs) {
  std::unique_ptr<GameObject> copy(GameObjectAccess::NewObject(original.name()));
  GameObjectAccess::ActiveSelf(*copy) = original.ActiveSelf();
  ctx.map[&original] = copy.get();
  for (const auto& c : original.Components()) {
    // A component waiting to be destroyed is not carried into the copy.
    if (GameObjectAccess::DestroyQueued(*c)) continue;
    const TypeInfo* info = TypeRegistry::Find(typeid(*c));
    if (!info) {
      Log::Error("Instantiate: component type not registered on '" + original.name() + "'");
      continue;
    }
    Component* made = copy->AddComponent(info->name);
    if (auto* t = dynamic_cast<Transform*>(made)) t->CopyFrom(*original.transform());
    made->SetEnabled(c->Enabled());
    ctx.map[c.get()] = made;
    pairs.emplace_back(c.get(), made);
  }
  for (const auto& child : original.Children()) {
    // The child's whole subtree is finished before it is attached. A child gets a parent and no
    // scene; a root, as in Instantiate, gets a scene and no parent.
    GameObjectAccess::Attach(CloneTree(*child, ctx, pairs), copy.get(), nullptr);
  }
  return copy;
}

}  // namespace

namespace detail {

// Second pass: copies fields once the map is complete. If A has children B and C and a field in B
// refers to C, C's copy exists only after CloneTree has returned. The result belongs to no scene
// and is not activated, which suits prototypes being placed inside other files.
std::unique_ptr<GameObject> CloneDetached(const GameObject& original) {
  RemapContext ctx;
  std::vector<std::pair<Component*, Component*>> pairs;
  std::unique_ptr<GameObject> copy = CloneTree(original, ctx, pairs);
  for (auto& pair : pairs) {
    Component* from = pair.first;
    Component* to = pair.second;
    CopyFields([from](Reflector& r) { from->Reflect(r); }, [to](Reflector& r) { to->Reflect(r); }, ctx);
  }
  return copy;
}

}  // namespace detail

// Copies the tree, attaches it under `parent`, or to the active scene when there is none, and then
// activates it. The returned pointer does not own the object.
GameObject* Instantiate(const GameObject* original, Transform* parent) {
  if (!original) {
    Log::Error("Instantiate: the original is none");
    return nullptr;
  }
  std::unique_ptr<GameObject> copy = detail::CloneDetached(*original);
  GameObject* raw = copy.get();
  GameObjectAccess::Attach(std::move(copy), parent ? parent->gameObject() : nullptr,
                           parent ? nullptr : &SceneManager::ActiveScene());
  // Comes last because activation needs the fields copied and the place in the hierarchy settled.
  // A copy that is inactive there is left for later.
  if (raw->ActiveInHierarchy()) Runtime::Current().GetState().lifecycle.Activate(*raw);
  return raw;
}

// Returns the prototype for a path, building it on first use. Building can call this again for
// templates placed inside, so `templatesLoading` holds the paths under construction, outermost
// first. If A places B and B places A, the second request for A finds it in the list and logs "A
// -> B -> A". Failures are not remembered, so a later call tries the file again.
GameObject* LoadTemplate(std::string_view path) {
  auto& state = Runtime::Current().GetState();
  if (auto it = state.templates.find(path); it != state.templates.end()) return it->second;
  std::vector<std::string>& loading = state.templatesLoading;
  if (std::find(loading.begin(), loading.end(), path) != loading.end()) {
    std::string chain;
    for (const std::string& outer : loading) chain += outer + " -> ";
    Log::Error("Template " + std::string(path) + " places a copy of itself: " + chain +
               std::string(path));
    return nullptr;
  }
  if (loading.size() >= MAX_TEMPLATE_NESTING) {
    Log::Error("Template " + std::string(path) + " is nested in more than " +
               std::to_string(MAX_TEMPLATE_NESTING) + " other templates");
    return nullptr;
  }
  std::string file = Resources::FindFile(path, ResourceKind::Template);
  if (file.empty()) {
    Log::Error("Template not found: " + std::string(path));
    return nullptr;
  }
  FieldNode document;
  if (!detail::ReadDocument(file, document)) return nullptr;
  // The path must be listed for exactly as long as the build runs: nested loads look for it there,
  // and one left behind would make the next load look like a cycle.
  loading.emplace_back(path);
  detail::BuildResult built = detail::BuildFromNodes(document, file, /*isTemplate=*/true);
  loading.pop_back();
  // Only the number of roots decides. Errors in fields have been logged during the build and do
  // not discard the prototype.
  if (built.roots.size() != 1) return nullptr;
  GameObject* prototype = built.roots.front().get();
  // The template scene takes ownership; the map keeps a plain pointer.
  GameObjectAccess::Attach(std::move(built.roots.front()), nullptr, state.templateScene.get());
  state.templates.emplace(std::string(path), prototype);
  return prototype;
}

// Destroys the prototypes, so pointers got from LoadTemplate must not be used afterwards. The map
// is cleared first as it points at the objects about to go.
void UnloadTemplates() {
  auto& state = Runtime::Current().GetState();
  state.templates.clear();
  while (!state.templateScene->Roots().empty()) {
    // Detach hands back the ownership and the reset destroys the object; Roots() is asked anew on
    // each turn since it shrinks.
    GameObjectAccess::Detach(*state.templateScene->Roots().back()).reset();
  }
}

}  // namespace Engine
