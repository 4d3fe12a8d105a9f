// The picture codec on SDL2_image: PNG decoding, SVG rasterising within a requested size, PNG
// writing. Installed as the engine's codec when the program links the SDL2 platform.
#include <SDL.h>
#include <SDL_image.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/ImageCodec.h"
#include "engine/Log.h"

namespace Engine {
namespace {

// The rasteriser leaks the document it parsed (16 bytes) whenever its width or height comes
// out as zero, as it does for an SVG without a size or for bytes that are no SVG at all. An SVG
// is therefore only handed over when its root declares a positive size: width and height, or a
// viewBox. Our pictures always declare both.
bool DeclaresItsSize(const std::vector<std::uint8_t>& bytes) {
  pugi::xml_document doc;
  if (!doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8))
    return false;
  pugi::xml_node svg = doc.document_element();
  if (std::strcmp(svg.name(), "svg") != 0) return false;
  auto positive = [](const char* text, int count) {
    for (int i = 0; i < count; ++i) {
      char* end = nullptr;
      const double value = std::strtod(text, &end);
      if (end == text || !std::isfinite(value)) return false;
      // The last number (the size) must be positive; a viewBox's origin may be anything.
      if (i == count - 1 && !(value > 0)) return false;
      text = end;
      while (*text == ' ' || *text == ',') ++text;
    }
    return true;
  };
  const char* width = svg.attribute("width").value();
  const char* height = svg.attribute("height").value();
  const bool sized = positive(width, 1) && positive(height, 1) && !std::strchr(width, '%') &&
                     !std::strchr(height, '%');
  pugi::xml_attribute box = svg.attribute("viewBox");
  return sized || (box && positive(box.value(), 3) && positive(box.value(), 4));
}

std::optional<Image> FromSurface(SDL_Surface* loaded) {
  if (!loaded) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(&image.rgba[static_cast<size_t>(y) * rgba->w * 4],
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

class SdlImageCodec final : public ImageCodec {
 public:
  std::optional<Image> DecodeRaster(const std::vector<std::uint8_t>& bytes) override {
    if (bytes.empty()) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return FromSurface(IMG_Load_RW(rw, 1));
  }

  std::optional<Image> DecodeSvg(const std::vector<std::uint8_t>& bytes, int width, int height) override {
    if (bytes.empty() || width < 1 || height < 1 || width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE ||
        !DeclaresItsSize(bytes)) {
      return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Given both sides, the rasteriser scales to fit inside them whatever the document claims.
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return FromSurface(s);
  }

  bool WritePng(const Image& image, const std::string& file) override {
    if (image.width <= 0 || image.height <= 0) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    int rc = IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    return rc == 0;
  }
};

struct Installer {
  Installer() {
    static SdlImageCodec codec;
    ImageCodec::Install(&codec);
  }
};
const Installer installer;

}  // namespace
}  // namespace Engine
