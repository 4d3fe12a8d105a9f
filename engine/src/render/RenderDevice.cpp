// Device registry and texture upload bookkeeping shared by every backend.
#include "engine/RenderDevice.h"

#include <map>

#include "engine/ImageCodec.h"

namespace Engine {
namespace {
// Keeps a table of living devices by id and moves textures onto the device that draws them. A
// texture remembers its copy's device by id, not by pointer, so Upload can ask FindLive whether
// that device still exists. Constructor and destructor keep the table current, and the installed
// codec is held here as a plain pointer that is not owned.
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
    // Same device but changed pixels: the handle is kept and only its contents are replaced.
    if (copy.version != texture.Version()) {
      UpdateTexture(copy.handle, texture.width(), texture.height(), texture.Pixels().data());
      copy.version = texture.Version();
      texture.ReleasePixels();
    }
    return copy.handle;
  }
  // A copy on another (older) device is dropped there first.
  if (copy.handle != 0) {
    // If that device is gone, there is nothing left to destroy.
    if (RenderDevice* other = FindLive(copy.deviceId)) other->DestroyTexture(copy.handle);
  }
  copy.handle = CreateTexture(texture.width(), texture.height(), texture.Pixels().data());
  // A failed creation leaves handle and device id at 0 and the pixels unreleased, so the next call
  // tries again.
  copy.deviceId = copy.handle ? id_ : 0;
  copy.version = texture.Version();
  // On the device now: what can be made again need not stay in memory twice.
  if (copy.handle) texture.ReleasePixels();
  return copy.handle;
}

void RenderDevice::DrawTexturedRect(std::uint32_t texture, float x0, float y0, float x1, float y1, float u0,
                                    float v0, float u1, float v1, Color32 color) {
  const DeviceVertex quad[4] = {{x0, y0, color, u0, v0}, {x1, y0, color, u1, v0}, {x1, y1, color, u1, v1},
                                {x0, y1, color, u0, v1}};
  // Two triangles sharing the diagonal from corner 0 to corner 2.
  const int tris[6] = {0, 1, 2, 0, 2, 3};
  DrawTriangles(texture, quad, 4, tris, 6);
}

ImageCodec* ImageCodec::Current() { return installedCodec; }
void ImageCodec::Install(ImageCodec* codec) { installedCodec = codec; }

}  // namespace Engine
