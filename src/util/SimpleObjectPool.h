// A pool of plain objects: hands out free ones and makes new ones only when none is free.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace Zorvan::Utils {

template <class T>
class SimpleObjectPool {
 public:
  explicit SimpleObjectPool(int initPoolSize = 0) {
    for (int i = 0; i < initPoolSize; ++i) {
      pooledList.push_back(Create());
      ++pooledCount;
    }
  }
  SimpleObjectPool(const SimpleObjectPool&) = delete;
  SimpleObjectPool& operator=(const SimpleObjectPool&) = delete;

  // The most recently freed object first; a new one when none is free.
  T* SpawnObject() {
    if (pooledCount > 0) {
      tmpObj = pooledList.back();
      pooledList.pop_back();
      --pooledCount;
    } else {
      tmpObj = Create();
    }
    spawnedList.push_back(tmpObj);
    ++spawnedCount;
    return tmpObj;
  }

  // Only objects handed out by this pool, once per hand-out.
  void Recycle(T* obj) {
    pooledList.push_back(obj);
    ++pooledCount;
    if (auto it = std::find(spawnedList.begin(), spawnedList.end(), obj); it != spawnedList.end())
      spawnedList.erase(it);
    --spawnedCount;
  }

  void RecycleAll() {
    while (!spawnedList.empty()) Recycle(spawnedList.back());
    pooledCount = static_cast<int>(pooledList.size());
    spawnedCount = static_cast<int>(spawnedList.size());
  }

  int PooledCount() const { return pooledCount; }
  int SpawnedCount() const { return spawnedCount; }
  const std::vector<T*>& PooledList() const { return pooledList; }
  const std::vector<T*>& SpawnedList() const { return spawnedList; }

 private:
  T* Create() {
    storage.push_back(std::make_unique<T>());
    return storage.back().get();
  }

  std::vector<std::unique_ptr<T>> storage;  // owns every object the pool ever made
  std::vector<T*> pooledList;
  int pooledCount = 0;
  std::vector<T*> spawnedList;
  int spawnedCount = 0;
  T* tmpObj = nullptr;
};

}  // namespace Zorvan::Utils
