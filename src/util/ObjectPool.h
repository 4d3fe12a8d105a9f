// The scene's pool of template copies: effects and icons are spawned from it during a song and
// returned to it instead of being created and destroyed.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Reflection.h"

namespace Zorvan::Utils {

class ObjectPool : public Engine::Component {
 public:
  enum class StartupPoolMode : std::int32_t { OnCreate = 0, OnStart = 1, CallManually = 2 };

  struct StartupPool {
    int size = 0;
    Engine::Handle<Engine::GameObject> prefab;
    void Reflect(Engine::Reflector& r) {
      r.Field("size", size);
      r.Field("template", prefab);
    }
  };

  ~ObjectPool() override;

  // The scene's pool; a new object "ObjectPool" carries one when the scene has none.
  static ObjectPool* instance();

  static void CreateStartupPools();
  static void CreatePool(Engine::GameObject* prefab, int initialPoolSize);
  static Engine::GameObject* Spawn(Engine::GameObject* prefab, Engine::Transform* parent,
                                   Engine::Vector3 position, Engine::Quaternion rotation);
  static Engine::GameObject* Spawn(Engine::GameObject* prefab, Engine::Transform* parent,
                                   Engine::Vector3 position) {
    return Spawn(prefab, parent, position, Engine::Quaternion::Identity());
  }
  static Engine::GameObject* Spawn(Engine::GameObject* prefab, Engine::Vector3 position,
                                   Engine::Quaternion rotation) {
    return Spawn(prefab, nullptr, position, rotation);
  }
  static Engine::GameObject* Spawn(Engine::GameObject* prefab, Engine::Transform* parent) {
    return Spawn(prefab, parent, Engine::Vector3{}, Engine::Quaternion::Identity());
  }
  static Engine::GameObject* Spawn(Engine::GameObject* prefab, Engine::Vector3 position) {
    return Spawn(prefab, nullptr, position, Engine::Quaternion::Identity());
  }
  static Engine::GameObject* Spawn(Engine::GameObject* prefab) {
    return Spawn(prefab, nullptr, Engine::Vector3{}, Engine::Quaternion::Identity());
  }
  // The component of the same type on the copy.
  template <class T>
  static T* Spawn(T* prefab, Engine::Transform* parent, Engine::Vector3 position = {}) {
    Engine::GameObject* copy = Spawn(prefab ? prefab->gameObject() : nullptr, parent, position);
    return copy ? copy->GetComponent<T>() : nullptr;
  }
  // A copy handed out by the pool goes back to it; any other object is destroyed.
  static void Recycle(Engine::GameObject* copy);
  static void Recycle(Engine::Component* component) {
    if (component) Recycle(component->gameObject());
  }

  static bool IsSpawned(const Engine::GameObject* copy);
  static int CountPooled(const Engine::GameObject* prefab);
  static int CountSpawned(const Engine::GameObject* prefab);

  StartupPoolMode startupPoolMode = StartupPoolMode::OnCreate;
  std::vector<StartupPool> startupPools;
  bool StartupPoolsCreated() const { return startupPoolsCreated; }

  void Reflect(Engine::Reflector& r) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  static inline ObjectPool* _instance = nullptr;

  std::unordered_map<const Engine::GameObject*, std::vector<Engine::Handle<Engine::GameObject>>>
      pooledObjects;
  std::unordered_map<const Engine::GameObject*, Engine::GameObject*> spawnedObjects;
  bool startupPoolsCreated = false;
};

}  // namespace Zorvan::Utils

template <>
struct Engine::EnumNames<Zorvan::Utils::ObjectPool::StartupPoolMode> {
  static constexpr std::string_view names[] = {"OnCreate", "OnStart", "CallManually"};
};
