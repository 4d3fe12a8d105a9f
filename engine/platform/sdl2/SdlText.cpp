// The text rasteriser on SDL2_ttf: faces by file and pixel size, run sizes, and runs rendered
// as white RGBA with coverage in alpha. Installed for labels when the SDL2 platform is linked.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

#include "engine/Font.h"
#include "engine/Log.h"

namespace Engine {
namespace {

// Opens font faces, measures runs and renders them through SDL_ttf, handing each TTF_Font pointer
// out as an opaque FaceId in which 0 means no face. The constructor starts the library and its
// outcome gates Open, so after a failed start no face is opened and the other methods take their
// zero-face exits. The factory is registered with TextRasterizer during static initialisation,
// without a call from elsewhere.
class SdlTextRasterizer : public TextRasterizer {
 public:
  SdlTextRasterizer() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
      Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
      return;
    }
    ok_ = true;
  }

  FaceId Open(const std::string& file, int pixelSize) override {
    if (!ok_) return 0;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    return reinterpret_cast<FaceId>(font);
  }

  void Close(FaceId face) override {
    if (face) TTF_CloseFont(reinterpret_cast<TTF_Font*>(face));
  }

  Metrics FaceMetrics(FaceId face) override {
    auto* f = reinterpret_cast<TTF_Font*>(face);
    if (!f) return {};
    return {TTF_FontAscent(f), TTF_FontDescent(f), TTF_FontLineSkip(f)};
  }

  bool Measure(FaceId face, std::string_view utf8, int& width, int& height) override {
    auto* f = reinterpret_cast<TTF_Font*>(face);
    if (!f) return false;
    // SDL_ttf reads up to a terminating NUL, which a string_view need not have, hence the copy.
    std::string s(utf8);
    return TTF_SizeUTF8(f, s.c_str(), &width, &height) == 0;
  }

  bool Render(FaceId face, std::string_view utf8, GlyphBitmap& out) override {
    auto* f = reinterpret_cast<TTF_Font*>(face);
    if (!f) return false;
    std::string s(utf8);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return false;
    // RGBA32 means the bytes lie in memory as R, G, B, A on either endianness, which is the order
    // the bitmap is filled in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    // Rows are copied singly because the surface's pitch may exceed width * 4, while the bitmap is
    // tightly packed.
    for (int y = 0; y < out.height; ++y) {
      std::memcpy(out.rgba.data() + static_cast<size_t>(y) * out.width * 4,
                  static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                  static_cast<size_t>(out.width) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
  }

 private:
  bool ok_ = false;
};

std::unique_ptr<TextRasterizer> MakeRasterizer() { return std::make_unique<SdlTextRasterizer>(); }

const bool installed = (TextRasterizer::SetFactory(&MakeRasterizer), true);

}  // namespace
}  // namespace Engine
