// Device registry and texture upload bookkeeping shared by every backend.
#include "engine/RenderDevice.h"

#include <map>

#include "engine/ImageCodec.h"

namespace Engine {
namespace {
std::map<int, RenderDevice*>& LiveDevices() {
  static std::map<int, RenderDevice*> live;
  return live;
}
int nextDeviceId = 1;
ImageCodec* installedCodec = nullptr;
}  // namespace

RenderDevice::RenderDevice() : id_(nextDeviceId++) { LiveDevices()[id_] = this; }
RenderDevice::~RenderDevice() { LiveDevices().erase(id_); }

RenderDevice* RenderDevice::FindLive(int id) {
  auto it = LiveDevices().find(id);
  return it == LiveDevices().end() ? nullptr : it->second;
}

std::uint32_t RenderDevice::Upload(const Texture& texture) {
  Texture::DeviceCopy& copy = texture.GetDeviceCopy();
  if (texture.width() == 0 || texture.height() == 0) return 0;
  if (copy.handle != 0 && copy.deviceId == id_) {
    if (copy.version != texture.Version()) {
      UpdateTexture(copy.handle, texture.width(), texture.height(), texture.Pixels().data());
      copy.version = texture.Version();
    }
    return copy.handle;
  }
  // A copy on another (older) device is dropped there first.
  if (copy.handle != 0) {
    if (RenderDevice* other = FindLive(copy.deviceId)) other->DestroyTexture(copy.handle);
  }
  copy.handle = CreateTexture(texture.width(), texture.height(), texture.Pixels().data());
  copy.deviceId = copy.handle ? id_ : 0;
  copy.version = texture.Version();
  return copy.handle;
}

ImageCodec* ImageCodec::Current() { return installedCodec; }
void ImageCodec::Install(ImageCodec* codec) { installedCodec = codec; }

}  // namespace Engine
