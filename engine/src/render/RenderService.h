// The drawing state of a runtime: the device, the draw sources, cameras and colliders in the
// order they were enabled, and the frame renderer's scratch buffers (internal).
#pragma once

#include <memory>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/DrawQueue.h"
#include "engine/Graphics.h"
#include "engine/RenderDevice.h"
#include "engine/Runtime.h"

namespace Engine::detail {

struct RenderService : Runtime::Service {
  RenderService();
  ~RenderService() override;

  std::unique_ptr<RenderDevice> device;
  std::vector<DrawSource*> sources;
  std::vector<Camera*> cameras;
  std::vector<BoxCollider2D*> colliders;
  DrawQueue queue;
  std::vector<std::uint32_t> order;
  std::vector<DeviceVertex> batchVertices;
  // Each frame's cameras and sources, kept between frames so that drawing allocates no list.
  std::vector<Camera*> frameCameras;
  std::vector<DrawSource*> frameSources;
  std::vector<int> batchIndices;
  Graphics::FrameStats stats;
  int hookId = 0;

  // The service of the live runtime; none without one.
  static RenderService* Get();
};

template <class T>
void AddUnique(std::vector<T*>& list, T* item) {
  for (T* x : list) {
    if (x == item) return;
  }
  list.push_back(item);
}

template <class T>
void RemoveItem(std::vector<T*>& list, T* item) {
  std::erase(list, item);
}

}  // namespace Engine::detail
