// SDL2 render devices: a window with its renderer, or an offscreen software surface. Both draw
// triangles with SDL_RenderGeometry; textures are kept in the renderer's native ARGB order so
// that the software rasteriser takes its fast paths.
#include "SdlRenderDevice.h"

#include <SDL.h>

#include <unordered_map>
#include <vector>

#include "SdlPlatform.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace Engine {
namespace {

// Our RGBA bytes to ARGB8888 words.
void ToArgb(const std::uint8_t* rgba, int count, std::vector<std::uint32_t>& out) {
  out.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::uint8_t* p = rgba + static_cast<size_t>(i) * 4;
    out[static_cast<size_t>(i)] = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) |
                                  (std::uint32_t{p[1]} << 8) | std::uint32_t{p[2]};
  }
}

class SdlRenderDevice final : public RenderDevice {
 public:
  SdlRenderDevice(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer,
                  SdlPlatform* platform)
      : window_(window), surface_(surface), renderer_(renderer), platform_(platform) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (window_) {
      SDL_AddEventWatch(&SdlRenderDevice::Watch, this);
      SyncSize(/*announce=*/true);
    }
  }

  ~SdlRenderDevice() override {
    if (window_) SDL_DelEventWatch(&SdlRenderDevice::Watch, this);
    for (auto& [handle, texture] : textures_) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) {
      SDL_DestroyWindow(window_);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  }

  const char* Name() const override { return window_ ? "sdl2-window" : "sdl2-offscreen"; }

  int OutputWidth() const override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
  }
  int OutputHeight() const override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
  }

  std::uint32_t CreateTexture(int width, int height, const std::uint8_t* rgba) override {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
      Log::Error(std::string("Texture could not be created: ") + SDL_GetError());
      return 0;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    std::uint32_t handle = nextHandle_++;
    textures_[handle] = t;
    Fill(t, width, height, rgba);
    return handle;
  }

  void UpdateTexture(std::uint32_t handle, int width, int height, const std::uint8_t* rgba) override {
    auto it = textures_.find(handle);
    if (it == textures_.end()) return;
    int w = 0, h = 0;
    SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h);
    if (w != width || h != height) {
      SDL_DestroyTexture(it->second);
      it->second = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     width, height);
      if (!it->second) {
        textures_.erase(it);
        return;
      }
      SDL_SetTextureBlendMode(it->second, SDL_BLENDMODE_BLEND);
    }
    Fill(it->second, width, height, rgba);
  }

  void DestroyTexture(std::uint32_t handle) override {
    auto it = textures_.find(handle);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
  }

  void Clear(Color32 c) override {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
  }

  void SetClipRect(std::optional<PixelRect> clip) override {
    if (!clip) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      return;
    }
    SDL_Rect r{clip->x, clip->y, clip->width, clip->height};
    SDL_RenderSetClipRect(renderer_, &r);
  }

  void DrawTriangles(std::uint32_t texture, const DeviceVertex* vertices, int vertexCount,
                     const int* indices, int indexCount) override {
    if (vertexCount <= 0 || indexCount <= 0) return;
    SDL_Texture* tex = nullptr;
    if (texture) {
      auto it = textures_.find(texture);
      if (it != textures_.end()) tex = it->second;
    }
    // DeviceVertex is laid out as SDL_Vertex would be except for the colour's place; hand the
    // arrays over through the raw call without copying.
    static_assert(sizeof(DeviceVertex) == 20);
    SDL_RenderGeometryRaw(renderer_, tex, &vertices->x, sizeof(DeviceVertex),
                          reinterpret_cast<const SDL_Color*>(&vertices->color), sizeof(DeviceVertex),
                          &vertices->u, sizeof(DeviceVertex), vertexCount, indices, indexCount,
                          sizeof(int));
  }

  std::optional<Image> ReadPixels() override {
    Image image;
    image.width = OutputWidth();
    image.height = OutputHeight();
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             image.width * 4) != 0) {
      Log::Error(std::string("The frame could not be read back: ") + SDL_GetError());
      return std::nullopt;
    }
    return image;
  }

  void Present() override { SDL_RenderPresent(renderer_); }
  void* NativeHandle() override { return renderer_; }

 private:
  void Fill(SDL_Texture* t, int width, int height, const std::uint8_t* rgba) {
    ToArgb(rgba, width * height, scratch_);
    SDL_UpdateTexture(t, nullptr, scratch_.data(), width * 4);
  }

  // Keeps the platform's pointer mapping and the runtime's screen size on the drawable size.
  void SyncSize(bool announce) {
    int pw = OutputWidth(), ph = OutputHeight();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (platform_) {
      platform_->SetViewSize(pw, ph);
      platform_->SetPointerScale(ww > 0 ? static_cast<float>(pw) / ww : 1.f);
    }
    if (!announce) return;
    if (Runtime* r = Runtime::CurrentOrNull()) {
      PlatformEvent e;
      e.type = PlatformEvent::Type::Resize;
      e.width = pw;
      e.height = ph;
      r->PushEvent(e);
    }
  }

  static int SDLCALL Watch(void* self, SDL_Event* e) {
    auto* device = static_cast<SdlRenderDevice*>(self);
    if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
        e->window.windowID == SDL_GetWindowID(device->window_)) {
      device->SyncSize(/*announce=*/true);
    }
    return 0;
  }

  SDL_Window* window_;
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  SdlPlatform* platform_;
  std::unordered_map<std::uint32_t, SDL_Texture*> textures_;
  std::uint32_t nextHandle_ = 1;
  std::vector<std::uint32_t> scratch_;
};

}  // namespace

std::unique_ptr<RenderDevice> CreateSdlWindowDevice(const WindowConfig& config, SdlPlatform* platform) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("No display for a window: ") + SDL_GetError());
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
  if (!window) {
    Log::Error(std::string("The window could not be opened: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Renderer* renderer = nullptr;
  if (!config.software) {
    renderer = SDL_CreateRenderer(window, -1,
                                  SDL_RENDERER_ACCELERATED |
                                      (config.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u));
  }
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    Log::Error(std::string("No renderer for the window: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::make_unique<SdlRenderDevice>(window, nullptr, renderer, platform);
}

std::unique_ptr<RenderDevice> CreateSdlOffscreenDevice(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    Log::Error(std::string("No offscreen surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    Log::Error(std::string("No software renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<SdlRenderDevice>(nullptr, surface, renderer, nullptr);
}

}  // namespace Engine
