// The scene's note views, one pool per note kind, made in advance and reused last in, first out.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Reflection.h"

namespace Zorvan::GuitarGame::Game {

// One pool slot: how many views to make in advance, and what they are copied from.
struct NotePoolElement {
  int initPoolSize = 0;
  Engine::Handle<Engine::GameObject> prefab;
  void Reflect(Engine::Reflector& r) {
    r.Field("initPoolSize", initPoolSize);
    r.Field("template", prefab);
  }
};

class NotesPool : public Engine::Component {
 public:
  static constexpr int MAX_INIT_POOL_SIZE = 1024;

  // Slot order: single, long, jump start, jump end.
  std::vector<NotePoolElement> pooledObjects;
  bool canGrow = true;

  void Reflect(Engine::Reflector& r) override;

  // An idle view of the slot, activated; none when the slot is empty and may not grow.
  Engine::GameObject* SpawnObject(int slot);
  void Recycle(Engine::GameObject* object, int slot);

  int PooledCount(int slot) const { return Valid(slot) ? pooledCount[Index(slot)] : 0; }
  int SpawnedCount(int slot) const { return Valid(slot) ? spawnedCount[Index(slot)] : 0; }
  const std::vector<Engine::GameObject*>& PooledList(int slot) const {
    return pooledLists[Index(slot)];
  }

 protected:
  void Awake() override;

 private:
  bool Valid(int slot) const { return slot >= 0 && slot < static_cast<int>(pooledLists.size()); }
  static size_t Index(int slot) { return static_cast<size_t>(slot); }
  Engine::GameObject* CreateInstance(int slot);

  std::vector<std::vector<Engine::GameObject*>> pooledLists;
  std::vector<int> pooledCount;
  std::vector<std::vector<Engine::GameObject*>> spawnedLists;
  std::vector<int> spawnedCount;
};

}  // namespace Zorvan::GuitarGame::Game
