// Scene objects: creation, activation, components and deferred destruction.
#include "engine/GameObject.h"

#include <algorithm>

#include "RuntimeState.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"

namespace Engine {

using detail::GameObjectAccess;

// Builds the object tree and keeps its links consistent. Each object is owned by its parent's
// child list or, for a root, by its scene's root list; Detach and Attach move that ownership and
// are used for creation, moving to the persistent scene and removal. Changes that affect activity
// are handed to the runtime's lifecycle, which calls the hooks. Destroy only marks and queues, so
// the object stays valid until the lifecycle processes its queue.
GameObject* GameObject::Create(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  go->AddComponentInstance(std::make_unique<Transform>(), typeid(Transform));
  Scene* scene = parent ? parent->gameObject()->scene_ : &SceneManager::ActiveScene();
  GameObjectAccess::Attach(std::move(owned), parent ? parent->gameObject() : nullptr, scene);
  return go;
}

GameObject::~GameObject() {
  // Children first, then components: a component's destructor may still look at its object.
  children_.clear();
  // Reverse order destroys the transform last, since it is kept at the front. reset() empties the
  // slots without changing the list's size while destructors run.
  for (auto it = components_.rbegin(); it != components_.rend(); ++it) it->reset();
  components_.clear();
}

// Needs the object's own flag, those of its ancestors, and a loaded scene. The scene is checked at
// the root alone because SetScene gives a whole tree the same one.
bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parent_) {
    if (!g->activeSelf_) return false;
    if (!g->parent_) return g->scene_ && g->scene_->IsLoaded();
  }
  return false;
}

// Like ActiveInHierarchy, but the scene need not be loaded; belonging to one is enough.
bool GameObject::ActiveInHierarchyOrTemplate() const {
  for (const GameObject* g = this; g; g = g->parent_) {
    if (!g->activeSelf_) return false;
  }
  return scene_ != nullptr;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Activity is compared before and after the flag changes. Under an inactive parent both results
  // are false, so the flag is stored and no hook runs.
  bool was = ActiveInHierarchy();
  activeSelf_ = active;
  bool now = ActiveInHierarchy();
  auto* runtime = Runtime::CurrentOrNull();
  if (!runtime || was == now) return;
  if (now) runtime->GetState().lifecycle.Activate(*this);
  else runtime->GetState().lifecycle.Deactivate(*this);
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component, std::type_index type) {
  Component* c = component.get();
  GameObjectAccess::SetOwner(*c, this);
  // Type info must be set before the next line, because TypeName() reads it to look up the
  // execution order.
  GameObjectAccess::SetTypeInfo(*c, TypeRegistry::Find(type));
  GameObjectAccess::SetExecutionOrder(*c, TypeRegistry::ExecutionOrder(c->TypeName()));
  if (auto* t = dynamic_cast<Transform*>(c)) {
    if (transform_) {
      // A second transform replaces the first: its values are copied before the assignment to the
      // front slot destroys the old one. Keeping the transform at index 0 is a rule for the whole
      // list.
      t->CopyFrom(*transform_);
      components_.front() = std::move(component);
    } else {
      components_.insert(components_.begin(), std::move(component));
    }
    transform_ = t;
  } else {
    components_.push_back(std::move(component));
  }
  // Activation comes last, so that Awake already finds the component in the list and transform_ up
  // to date.
  if (auto* runtime = Runtime::CurrentOrNull(); runtime && ActiveInHierarchy()) {
    runtime->GetState().lifecycle.ActivateComponent(*c);
  }
  return c;
}

Component* GameObject::AddComponent(std::string_view typeName) {
  const TypeInfo* info = TypeRegistry::Find(typeName);
  if (!info) {
    Log::Error("Unknown component type: " + std::string(typeName));
    return nullptr;
  }
  return AddComponentInstance(info->create(), info->type);
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  for (const auto& c : components_) {
    // Components queued for destruction are skipped although they still exist until the end of the
    // frame. The name must match exactly.
    if (!c->destroyQueued_ && c->TypeName() == typeName) return c.get();
  }
  return nullptr;
}

void GameObject::Destroy(GameObject* object) {
  if (!object || object->destroyQueued_) return;
  // Marking before queueing makes a second Destroy in the same frame return early, so the object
  // is queued once.
  object->destroyQueued_ = true;
  if (auto* runtime = Runtime::CurrentOrNull()) runtime->GetState().lifecycle.QueueDestroy(*object);
}

void GameObject::Destroy(Component* component) {
  if (!component || component->destroyQueued_) return;
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("A transform cannot be destroyed; destroy its object instead");
    return;
  }
  component->destroyQueued_ = true;
  if (auto* runtime = Runtime::CurrentOrNull()) runtime->GetState().lifecycle.QueueDestroy(*component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->parent_) {
    Log::Warning("DontDestroyOnLoad only works for root objects: " + object->name_);
    return;
  }
  Scene& persistent = SceneManager::PersistentScene();
  if (object->scene_ == &persistent) return;
  // Detach looks the object up in its present scene's root list, so it must run before Attach
  // changes the scene. No hooks are called for the move.
  auto owned = GameObjectAccess::Detach(*object);
  GameObjectAccess::Attach(std::move(owned), nullptr, &persistent);
}

// For "Root/Arm/Hand", first is "Root", slash is 4 and the transform search gets "Arm/Hand". If
// that part is not found, the search goes on with the next active object named "Root". The visit
// cannot be stopped early, so later calls return at once after a match.
GameObject* GameObject::Find(std::string_view nameOrPath) {
  // One reference captured: the visitor fits in the function wrapper without an allocation.
  struct Search {
    std::string_view path, first;
    size_t slash;
    GameObject* found = nullptr;
  } s{nameOrPath, nameOrPath.substr(0, nameOrPath.find('/')), nameOrPath.find('/')};
  detail::ForEachLoadedObject([&s](GameObject& go) {
    if (s.found || !go.ActiveInHierarchy() || go.name_ != s.first) return;
    if (s.slash == std::string_view::npos) {
      s.found = &go;
    } else if (Transform* t = go.transform_->Find(s.path.substr(s.slash + 1))) {
      if (t->gameObject()->ActiveInHierarchy()) s.found = t->gameObject();
    }
  });
  return s.found;
}

namespace detail {

void GameObjectAccess::SetScene(GameObject& go, Scene* s) {
  go.scene_ = s;
  for (auto& child : go.children_) SetScene(*child, s);
}

// Hands ownership to the caller and leaves scene_ and the children as they are. The object must
// currently be in its parent's or scene's list.
std::unique_ptr<GameObject> GameObjectAccess::Detach(GameObject& go) {
  auto& siblings = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &go; });
  std::unique_ptr<GameObject> owned = std::move(*it);
  siblings.erase(it);
  go.parent_ = nullptr;
  return owned;
}

void GameObjectAccess::Attach(std::unique_ptr<GameObject> go, GameObject* parent, Scene* scene) {
  // The raw pointer is taken first because go is empty after the move into the list. With a
  // parent, the parent's scene is used and the scene argument is ignored.
  GameObject* raw = go.get();
  raw->parent_ = parent;
  SetScene(*raw, parent ? parent->scene_ : scene);
  if (parent) parent->children_.push_back(std::move(go));
  else scene->roots_.push_back(std::move(go));
}

namespace {
void Visit(GameObject& go, const std::function<void(GameObject&)>& visit) {
  visit(go);
  // Index loop: a visitor may create objects, which only ever appends.
  auto& children = GameObjectAccess::Children(go);
  for (size_t i = 0; i < children.size(); ++i) Visit(*children[i], visit);
}
}  // namespace

void ForEachLoadedObject(const std::function<void(GameObject&)>& visit) {
  auto* runtime = Runtime::CurrentOrNull();
  if (!runtime) return;
  auto& state = runtime->GetState();
  // The persistent scene comes first, so its objects win in GameObject::Find when names are equal.
  for (Scene* scene : {state.persistentScene.get(), state.activeScene.get()}) {
    if (!scene) continue;
    const auto& roots = scene->Roots();
    for (size_t i = 0; i < roots.size(); ++i) Visit(*roots[i], visit);
  }
}

}  // namespace detail
}  // namespace Engine
