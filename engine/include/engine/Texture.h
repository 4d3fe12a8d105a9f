// A picture in memory, ready to draw: RGBA pixels kept on the CPU and uploaded to the render
// device on first use (and again after a change).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Texture {
 public:
  // `rgba` holds width × height × 4 bytes, rows from the top, not premultiplied.
  static std::shared_ptr<Texture> Create(int width, int height, std::vector<std::uint8_t> rgba,
                                         std::string name = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // The picture's name (file name without folder and extension); what unloading goes by.
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  const std::vector<std::uint8_t>& Pixels() const { return rgba_; }
  // Replaces the pixels (same or new size); the device copy is refreshed before the next draw.
  void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
  // A copy at half the size in each direction (2×2 box filter), for low-quality devices.
  std::shared_ptr<Texture> HalfSize() const;

  // Every pixel has alpha 255 (what is behind it never shows through).
  bool IsOpaque() const { return opaque_; }
  // Bumped on every change; the device compares it with what it uploaded.
  std::uint64_t Version() const { return version_; }

  // Device-side state, kept by the render device that uploaded the pixels.
  struct DeviceCopy {
    int deviceId = 0;
    std::uint32_t handle = 0;
    std::uint64_t version = 0;
  };
  DeviceCopy& GetDeviceCopy() const { return deviceCopy_; }

 private:
  Texture() = default;
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> rgba_;
  std::string name_;
  std::uint64_t version_ = 1;
  bool opaque_ = false;
  mutable DeviceCopy deviceCopy_;
};

// Scene fields `std::shared_ptr<Texture>` load by resource path (the picture's texture).
template <class T>
struct ResourceTraits;
template <>
struct ResourceTraits<Texture> {
  static std::shared_ptr<Texture> Load(std::string_view path);
};

}  // namespace Engine
