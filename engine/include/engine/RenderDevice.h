// The drawing backend the engine draws through: textures from RGBA pixels, indexed coloured
// triangles with or without a texture, a clip rectangle, clearing, reading the frame back and
// presenting it. The SDL2 platform implements it (a window, or an offscreen software surface
// in headless mode); the engine itself has no SDL.
//
// Device space: pixels of the output, origin at the top-left corner, y DOWN (as images and
// SDL count). Texture coordinates: 0..1, v = 0 at the TOP row of the texture. Everything above
// the device (screen points, draw queues, meshes, sprites) is y UP; the frame renderer flips.
//
// Text: the interface's text code rasterises glyphs into Textures (SDL2_ttf inside
// engine/platform/sdl2/) and draws them as textured quads through the DrawQueue; the device
// needs nothing font-specific. NativeHandle() gives platform code the backend object.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/ImageCodec.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace Engine {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

struct DeviceVertex {
  float x = 0, y = 0;  // device pixels, y down
  Color32 color;       // multiplies the texture (straight alpha)
  float u = 0, v = 0;  // v = 0 at the texture's top row
};

class RenderDevice {
 public:
  RenderDevice();
  virtual ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  // A number unique among the devices of this process (textures remember where they live).
  int Id() const { return id_; }
  static RenderDevice* FindLive(int id);

  virtual const char* Name() const = 0;
  virtual int OutputWidth() const = 0;
  virtual int OutputHeight() const = 0;
  // Output pixels per inch of the display it shows on; 0 when unknown (offscreen).
  virtual float OutputDpi() const { return 0; }

  // Texture handles: 0 means none (creation failed).
  virtual std::uint32_t CreateTexture(int width, int height, const std::uint8_t* rgba) = 0;
  virtual void UpdateTexture(std::uint32_t handle, int width, int height, const std::uint8_t* rgba) = 0;
  virtual void DestroyTexture(std::uint32_t handle) = 0;
  // The device handle of a texture, uploading or refreshing its pixels when needed.
  std::uint32_t Upload(const Texture& texture);

  virtual void Clear(Color32 color) = 0;
  // Limits drawing to a rectangle (device pixels); none: the whole output.
  virtual void SetClipRect(std::optional<PixelRect> clip) = 0;
  // Blended (straight alpha) triangles; texture 0 draws vertex colours only.
  virtual void DrawTriangles(std::uint32_t texture, const DeviceVertex* vertices, int vertexCount,
                             const int* indices, int indexCount) = 0;
  // An axis-aligned rectangle (device pixels, x0 < x1, y0 < y1) showing a texture, with the
  // texture coordinates at (x0, y0) and at (x1, y1) (reversed pairs mirror it), tinted by
  // `color`: what sprites, particles, interface images and glyphs mostly are. The default
  // draws two triangles; backends may take a faster path.
  virtual void DrawTexturedRect(std::uint32_t texture, float x0, float y0, float x1, float y1, float u0,
                                float v0, float u1, float v1, Color32 color);
  // The frame drawn so far (before Present), RGBA rows from the top.
  virtual std::optional<Image> ReadPixels() = 0;
  virtual void Present() = 0;

  // The backend object (an SDL_Renderer* for the SDL2 devices), for platform code only.
  virtual void* NativeHandle() { return nullptr; }

 private:
  int id_;
};

}  // namespace Engine
