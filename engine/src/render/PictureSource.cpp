// Rasterising vector pictures by region at the size they are drawn at.
#include "PictureSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Graphics.h"
#include "engine/ImageCodec.h"

namespace Engine::detail {
namespace {

// Scales go up in quarter octaves, so that a region drawn at slowly growing sizes is remade a
// few times rather than every frame, and never more than a fifth larger than asked.
float StepUp(float scale) { return std::exp2(std::ceil(std::log2(scale) * 4 - 1e-3f) / 4); }

// The rasteriser keeps the size asked for; anything else is copied into a frame that is.
std::vector<std::uint8_t> Fit(Image image, int width, int height) {
  if (image.width == width && image.height == height) return std::move(image.rgba);
  std::vector<std::uint8_t> out(static_cast<size_t>(width) * height * 4, 0);
  const int w = std::min(width, image.width), h = std::min(height, image.height);
  for (int y = 0; y < h; ++y) {
    std::memcpy(&out[static_cast<size_t>(y) * width * 4], &image.rgba[static_cast<size_t>(y) * image.width * 4],
                static_cast<size_t>(w) * 4);
  }
  return out;
}

}  // namespace

std::shared_ptr<Texture> PictureSource::Rasterise(Rect region, int pixelsWide, int pixelsHigh) const {
  return Texture::CreateDeferred(
      pixelsWide, pixelsHigh,
      [doc = svg, region, pixelsWide, pixelsHigh]() -> std::vector<std::uint8_t> {
        ImageCodec* codec = ImageCodec::Current();
        if (!codec || !doc) return {};
        auto image = codec->DecodeSvg(doc->Region(region, pixelsWide, pixelsHigh), pixelsWide, pixelsHigh);
        return image ? Fit(std::move(*image), pixelsWide, pixelsHigh) : std::vector<std::uint8_t>{};
      },
      name);
}

const Texture* PictureSource::RasterFor(Rect region, float scaleX, float scaleY, RegionRaster& raster,
                                        bool& coversRegion) const {
  coversRegion = false;
  if (!svg || !ImageCodec::Current()) return base.get();
  coversRegion = true;
  const float detail = halfResolution ? 0.5f : 1.0f;
  // Past the screen's longer side, more pixels could never be shown.
  const int screen = std::max({Graphics::TargetWidth(), Graphics::TargetHeight(), 1});
  const int cap = std::min(screen, MAX_PICTURE_SIDE);
  auto pixels = [&](float length, float scale, bool stepUp) {
    if (!(scale > 0) || !(length > 0)) return 1;
    const float s = scale * detail;
    const float p = length * (stepUp ? StepUp(s) : s);
    return std::clamp(static_cast<int>(std::ceil(p - 1e-3f)), 1, cap);
  };
  const Texture* current = raster.texture.get();
  if (current && current->width() >= pixels(region.width, scaleX, false) &&
      current->height() >= pixels(region.height, scaleY, false)) {
    return current;
  }
  int w = pixels(region.width, scaleX, true), h = pixels(region.height, scaleY, true);
  if (current) {
    w = std::max(w, current->width());
    h = std::max(h, current->height());
  }
  raster.texture = Rasterise(region, w, h);
  return raster.texture.get();
}

}  // namespace Engine::detail
