// A picture ready to draw: RGBA pixels uploaded to the render device on first use (and again
// after a change). A texture that can make its pixels again (a picture's rasterisation) makes
// them only when first drawn or read, and lets the CPU copy go once it is on the device.
#pragma once

#include <cstdint>
#include <functional>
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
  // Pixels made on demand by `make` (width × height × 4 bytes; anything else reads as a
  // transparent picture), as often as they are needed again.
  using PixelMaker = std::function<std::vector<std::uint8_t>()>;
  static std::shared_ptr<Texture> CreateDeferred(int width, int height, PixelMaker make,
                                                 std::string name = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // The picture's name (file name without folder and extension); what unloading goes by.
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // The CPU copy, made first if the texture let it go.
  const std::vector<std::uint8_t>& Pixels() const;
  // Whether the CPU copy is held right now (a deferred texture's is not, until needed).
  bool HoldsPixels() const { return !rgba_.empty() || width_ == 0 || height_ == 0; }
  // Lets the CPU copy go when it can be made again (the device calls it after an upload).
  void ReleasePixels() const;
  // Replaces the pixels (same or new size); the device copy is refreshed before the next draw.
  // The texture keeps them from then on.
  void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
  // A copy at half the size in each direction (2×2 box filter), for low-quality devices.
  std::shared_ptr<Texture> HalfSize() const;

  // Every pixel has alpha 255 (what is behind it never shows through); false until a deferred
  // texture's pixels were first made.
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
  void Adopt(std::vector<std::uint8_t> rgba) const;
  int width_ = 0, height_ = 0;
  mutable std::vector<std::uint8_t> rgba_;
  PixelMaker make_;
  std::string name_;
  std::uint64_t version_ = 1;
  mutable bool opaque_ = false;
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
