// Template pools: startup pools, spawning free copies (skipping destroyed ones), recycling.
#include "util/ObjectPool.h"

#include <algorithm>

#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::Utils {

// Runs every static call against one shared instance, which is found or made on first use. Its
// state is two maps: pooledObjects lists the free copies of a template, and spawnedObjects leads
// from a handed-out copy back to its template. Spawn moves a copy from the first to the second and
// Recycle moves it back. Tracking depends on CreatePool having made an entry for the template;
// without one, Spawn returns a plain copy that Recycle later destroys.
ENGINE_REGISTER_COMPONENT(ObjectPool);

namespace {

void Place(Engine::GameObject& copy, Engine::Transform* parent, Engine::Vector3 position,
           Engine::Quaternion rotation) {
  copy.transform()->SetParent(parent, false);
  copy.transform()->SetLocalPosition(position);
  copy.transform()->SetLocalRotation(rotation);
}

}  // namespace

ObjectPool::~ObjectPool() {
  // A second pool in the scene may die first; the pointer must then stay with the one in use.
  if (_instance == this) _instance = nullptr;
}

void ObjectPool::Reflect(Engine::Reflector& r) {
  r.Field("startupPoolMode", startupPoolMode);
  r.Field("startupPools", startupPools);
}

void ObjectPool::Awake() {
  if (!_instance) _instance = this;
  if (startupPoolMode == StartupPoolMode::OnCreate) CreateStartupPools();
}

void ObjectPool::Start() {
  if (startupPoolMode == StartupPoolMode::OnStart) CreateStartupPools();
}

ObjectPool* ObjectPool::instance() {
  if (_instance) return _instance;
  // A call that comes before the scene pool's Awake has no pointer yet, so the scene is searched
  // before a new pool is made.
  _instance = Engine::FindObjectOfType<ObjectPool>();
  if (!_instance) {
    Engine::GameObject* object = Engine::GameObject::Create("ObjectPool");
    _instance = object->AddComponent<ObjectPool>();
  }
  return _instance;
}

void ObjectPool::CreateStartupPools() {
  ObjectPool* pool = instance();
  // The flag and the list both belong to the shared instance, so whichever pool component calls,
  // that instance's list is built, and only once.
  if (pool->startupPoolsCreated) return;
  pool->startupPoolsCreated = true;
  for (const StartupPool& entry : pool->startupPools) CreatePool(entry.prefab.Get(), entry.size);
}

void ObjectPool::CreatePool(Engine::GameObject* prefab, int initialPoolSize) {
  ObjectPool* pool = instance();
  // The first call for a template decides: a later one neither grows nor refills its pool.
  if (!prefab || pool->pooledObjects.contains(prefab)) return;
  auto& list = pool->pooledObjects[prefab];
  // The empty entry made above stays, so a pool of size 0 still has its copies tracked and fills
  // up through Recycle.
  if (initialPoolSize < 1) return;
  // Copies of an inactive template start inactive: nothing of theirs runs before they are used.
  const bool active = prefab->ActiveSelf();
  prefab->SetActive(false);
  list.reserve(static_cast<size_t>(initialPoolSize));
  while (static_cast<int>(list.size()) < initialPoolSize) {
    list.emplace_back(Engine::Instantiate(prefab, pool->transform()));
  }
  // Spawn does not activate the copies it instantiates itself, so they depend on the template
  // having its own state back.
  prefab->SetActive(active);
}

Engine::GameObject* ObjectPool::Spawn(Engine::GameObject* prefab, Engine::Transform* parent,
                                      Engine::Vector3 position, Engine::Quaternion rotation) {
  if (!prefab) return nullptr;
  ObjectPool* pool = instance();
  auto found = pool->pooledObjects.find(prefab);
  if (found == pool->pooledObjects.end()) {
    Engine::GameObject* copy = Engine::Instantiate(prefab, parent);
    if (copy) Place(*copy, parent, position, rotation);
    return copy;
  }
  auto& list = found->second;
  Engine::GameObject* copy = nullptr;
  // Taken from the front; copies destroyed while free are dropped on the way.
  while (!list.empty() && !copy) {
    // With the free list [destroyed, B, C], the first pass gets null, the second gets B, and [C]
    // remains.
    copy = list.front().Get();
    list.erase(list.begin());
  }
  if (copy) {
    Place(*copy, parent, position, rotation);
    copy->SetActive(true);
  } else {
    copy = Engine::Instantiate(prefab, parent);
    if (!copy) return nullptr;
    Place(*copy, parent, position, rotation);
  }
  // Reused and fresh copies are both recorded, so a pool that ran dry grows by the fresh ones as
  // they are recycled.
  pool->spawnedObjects[copy] = prefab;
  return copy;
}

void ObjectPool::Recycle(Engine::GameObject* copy) {
  if (!copy) return;
  ObjectPool* pool = instance();
  auto found = pool->spawnedObjects.find(copy);
  // A copy recycled twice in a row also ends here, because the first call removed its entry.
  if (found == pool->spawnedObjects.end()) {
    Engine::GameObject::Destroy(copy);
    return;
  }
  // The template is read through the iterator, so this must come before the erase that invalidates
  // it.
  pool->pooledObjects[found->second].emplace_back(copy);
  pool->spawnedObjects.erase(found);
  copy->transform()->SetParent(pool->transform(), false);
  copy->SetActive(false);
}

bool ObjectPool::IsSpawned(const Engine::GameObject* copy) {
  return instance()->spawnedObjects.contains(copy);
}

int ObjectPool::CountPooled(const Engine::GameObject* prefab) {
  ObjectPool* pool = instance();
  auto found = pool->pooledObjects.find(prefab);
  // Handles of copies destroyed while free still count until Spawn drops them.
  return found == pool->pooledObjects.end() ? 0 : static_cast<int>(found->second.size());
}

int ObjectPool::CountSpawned(const Engine::GameObject* prefab) {
  const auto& spawned = instance()->spawnedObjects;
  return static_cast<int>(
      std::count_if(spawned.begin(), spawned.end(),
                    [prefab](const auto& entry) { return entry.second == prefab; }));
}

}  // namespace Zorvan::Utils
