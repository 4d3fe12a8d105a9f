// The picture codec on SDL2_image: PNG decoding, SVG rasterising within a requested size, PNG
// writing. Installed as the engine's codec when the program links the SDL2 platform.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/ImageCodec.h"
#include "engine/Log.h"

namespace Engine {
namespace {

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
    if (bytes.empty() || width < 1 || height < 1 || width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE) {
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
