// Textures: CPU pixels, made on demand for deferred ones, and the bookkeeping of their device
// copies.
#include "engine/Texture.h"

#include <algorithm>

#include "engine/RenderDevice.h"

namespace Engine {

// Keeps a picture as RGBA bytes, four per pixel, either handed over at once or produced by a
// stored maker when Pixels() first needs them. New data goes through Adopt, which also works out
// afresh whether the picture is opaque. SetPixels drops the maker and raises the version, so from
// then on the buffer is the only source. The destructor gives the device copy back through the
// device that made it, if that one is still found.
std::shared_ptr<Texture> Texture::Create(int width, int height, std::vector<std::uint8_t> rgba,
                                         std::string name) {
  std::shared_ptr<Texture> t(new Texture());
  t->name_ = std::move(name);
  t->SetPixels(width, height, std::move(rgba));
  return t;
}

std::shared_ptr<Texture> Texture::CreateDeferred(int width, int height, PixelMaker make,
                                                 std::string name) {
  std::shared_ptr<Texture> t(new Texture());
  t->name_ = std::move(name);
  t->width_ = std::max(0, width);
  t->height_ = std::max(0, height);
  t->make_ = std::move(make);
  return t;
}

// An empty buffer means "not made yet", so after ReleasePixels the next call runs the maker again.
const std::vector<std::uint8_t>& Texture::Pixels() const {
  if (rgba_.empty() && make_ && width_ > 0 && height_ > 0) {
    std::vector<std::uint8_t> made = make_();
    // A maker returning the wrong number of bytes gives transparent black at the declared size, so
    // readers can index the full width × height × 4.
    if (made.size() != static_cast<size_t>(width_) * height_ * 4) made.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    Adopt(std::move(made));
  }
  return rgba_;
}

void Texture::ReleasePixels() const {
  // Without a maker the pixels could not be had again, so they stay. The swap gives the memory
  // back, where clear() would keep the capacity.
  if (make_) std::vector<std::uint8_t>().swap(rgba_);
}

void Texture::Adopt(std::vector<std::uint8_t> rgba) const {
  rgba_ = std::move(rgba);
  // An empty picture counts as not opaque; otherwise the scan of alpha bytes stops at the first
  // that is not 255.
  opaque_ = !rgba_.empty();
  for (size_t i = 3; i < rgba_.size() && opaque_; i += 4) opaque_ = rgba_[i] == 255;
}

Texture::~Texture() {
  if (deviceCopy_.handle == 0) return;
  // Looked up by id, not held as a pointer, because the device may go before the texture does.
  if (RenderDevice* device = RenderDevice::FindLive(deviceCopy_.deviceId)) {
    device->DestroyTexture(deviceCopy_.handle);
  }
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  // A negative side or a byte count that does not match turns the texture into an empty 0 × 0 one;
  // the version rises even then.
  if (width < 0 || height < 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    width = height = 0;
    rgba.clear();
  }
  width_ = width;
  height_ = height;
  make_ = nullptr;
  Adopt(std::move(rgba));
  ++version_;
}

std::shared_ptr<Texture> Texture::HalfSize() const {
  int w = std::max(1, width_ / 2), h = std::max(1, height_ / 2);
  const std::vector<std::uint8_t>& rgba = Pixels();
  std::vector<std::uint8_t> out(static_cast<size_t>(w) * h * 4);
  auto at = [this, &rgba](int x, int y, int c) {
    // Clamping repeats the last row or column, so a picture one pixel high can still fill a 2 × 2
    // block.
    x = std::min(x, width_ - 1);
    y = std::min(y, height_ - 1);
    return static_cast<unsigned>(rgba[(static_cast<size_t>(y) * width_ + x) * 4 + c]);
  };
  if (width_ > 0 && height_ > 0) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Average colour weighted by alpha so that transparent pixels do not darken edges.
        unsigned a[4], sumA = 0;
        for (int i = 0; i < 4; ++i) {
          a[i] = at(2 * x + (i & 1), 2 * y + (i >> 1), 3);
          sumA += a[i];
        }
        std::uint8_t* px = &out[(static_cast<size_t>(y) * w + x) * 4];
        for (int c = 0; c < 3; ++c) {
          unsigned sum = 0, plain = 0;
          for (int i = 0; i < 4; ++i) {
            unsigned v = at(2 * x + (i & 1), 2 * y + (i >> 1), c);
            sum += v * a[i];
            plain += v;
          }
          // Half the divisor is added to round to nearest. One pixel of value 200 and alpha 255
          // beside three clear ones gives (51000 + 127) / 255 = 200, with alpha (255 + 2) / 4 =
          // 64. Four clear pixels have no weights, so their plain mean is used.
          px[c] = static_cast<std::uint8_t>(sumA ? (sum + sumA / 2) / sumA : (plain + 2) / 4);
        }
        px[3] = static_cast<std::uint8_t>((sumA + 2) / 4);
      }
    }
  }
  return Create(w, h, std::move(out), name_);
}

}  // namespace Engine
