// Note view slots: advance copies, growth on demand, hand-out and return.
#include "gamescene/notes/NotesPool.h"

#include <algorithm>

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::Game {

// Lends out note views from a stack per slot, so that playing a song mostly reuses objects that
// already exist. Awake sizes the tables and fills the idle lists; SpawnObject moves a view to its
// slot's handed-out list and activates it, and Recycle moves it back and deactivates it. One slot
// index addresses the authored settings, both lists and both counts, and each count must match the
// length of its list. A view has to come back under the slot it was spawned from.
ENGINE_REGISTER_COMPONENT(NotesPool);

void NotesPool::Reflect(Engine::Reflector& r) {
  r.Field("pooledObjects", pooledObjects);
  r.Field("canGrow", canGrow);
}

void NotesPool::Awake() {
  const size_t slots = pooledObjects.size();
  // Valid measures this table, so before Awake has run SpawnObject returns null and Recycle does
  // nothing.
  pooledLists.assign(slots, {});
  spawnedLists.assign(slots, {});
  pooledCount.assign(slots, 0);
  spawnedCount.assign(slots, 0);
  for (size_t slot = 0; slot < slots; ++slot) {
    // Each advance copy is a whole note view: an authored size is trusted only so far.
    const int size = std::clamp(pooledObjects[slot].initPoolSize, 0, MAX_INIT_POOL_SIZE);
    if (size != pooledObjects[slot].initPoolSize)
      Engine::Log::Warning("NotesPool: slot " + std::to_string(slot) + " initPoolSize " +
                           std::to_string(pooledObjects[slot].initPoolSize) + " out of range; " +
                           std::to_string(size) + " used");
    // Room for twice the advance copies, so that growing and handing out rarely allocate.
    pooledLists[slot].reserve(static_cast<size_t>(std::max(size, 8) * 2));
    // A size of 3 reserves 16 places, a size of 20 reserves 40.
    spawnedLists[slot].reserve(static_cast<size_t>(std::max(size, 8) * 2));
    for (int i = 0; i < size; ++i) {
      Engine::GameObject* object = CreateInstance(static_cast<int>(slot));
      // Ends this slot alone: without a template the remaining copies would fail too, with a
      // warning for each.
      if (!object) break;
      pooledLists[slot].push_back(object);
      ++pooledCount[slot];
    }
  }
}

Engine::GameObject* NotesPool::CreateInstance(int slot) {
  Engine::GameObject* prefab = pooledObjects[Index(slot)].prefab.Get();
  if (!prefab) {
    Engine::Log::Warning("NotesPool: slot " + std::to_string(slot) + " has no template");
    return nullptr;
  }
  Engine::GameObject* object = Engine::Instantiate(prefab, transform());
  if (!object) return nullptr;
  object->transform()->SetAsFirstSibling();
  object->SetActive(false);
  return object;
}

Engine::GameObject* NotesPool::SpawnObject(int slot) {
  if (!Valid(slot)) return nullptr;
  auto& idle = pooledLists[Index(slot)];
  if (idle.empty()) {
    if (!canGrow) return nullptr;
    Engine::GameObject* object = CreateInstance(slot);
    if (!object) return nullptr;
    // A grown view passes through the idle list as well, so the hand-out below and its counting
    // serve both cases.
    idle.push_back(object);
    ++pooledCount[Index(slot)];
  }
  Engine::GameObject* object = idle.back();
  idle.pop_back();
  --pooledCount[Index(slot)];
  spawnedLists[Index(slot)].push_back(object);
  ++spawnedCount[Index(slot)];
  object->SetActive(true);
  return object;
}

void NotesPool::Recycle(Engine::GameObject* object, int slot) {
  if (!object || !Valid(slot)) return;
  auto& inUse = spawnedLists[Index(slot)];
  auto it = std::find(inUse.begin(), inUse.end(), object);
  if (it == inUse.end()) return;  // not handed out by this slot: taking it would count it twice
  inUse.erase(it);
  --spawnedCount[Index(slot)];
  pooledLists[Index(slot)].push_back(object);
  ++pooledCount[Index(slot)];
  object->SetActive(false);
}

}  // namespace Zorvan::GuitarGame::Game
