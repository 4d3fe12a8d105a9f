// SDL2 render devices: a window with its renderer, or an offscreen software surface. Both draw
// triangles with SDL_RenderGeometry; textures are kept in the renderer's native ARGB order so
// that the software rasteriser takes its fast paths.
#include "SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <unordered_map>
#include <vector>

#include "SdlPlatform.h"
#include "SdlX11.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace Engine {
namespace {

// Our RGBA bytes to ARGB8888 words.
void ToArgb(const std::uint8_t* rgba, int count, std::vector<std::uint32_t>& out) {
  // Resizing a reused vector keeps its capacity, so repeated uploads seldom allocate.
  out.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::uint8_t* p = rgba + static_cast<size_t>(i) * 4;
    // Bytes 10 20 30 FF (hex) become the word FF102030. Shifts make the result independent of the
    // machine's byte order.
    out[static_cast<size_t>(i)] = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) |
                                  (std::uint32_t{p[1]} << 8) | std::uint32_t{p[2]};
  }
}

// Works in one of two modes. With window_ set, SDL's renderer does all the drawing and an event
// watch follows the window's size. With surface_ set, a software renderer shares the surface with
// this class, which writes clears, untextured triangles and textured rectangles into it directly.
// SDL queues its own draws, so each direct write must first flush that queue to keep the drawing
// order.
class SdlRenderDevice final : public RenderDevice {
 public:
  // Takes ownership of the window, surface and renderer. The platform is only borrowed and may be
  // null.
  SdlRenderDevice(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer,
                  SdlPlatform* platform)
      : window_(window), surface_(surface), renderer_(renderer), platform_(platform) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (window_) {
      // SDL keeps this raw pointer until the destructor removes the watch, so the object must stay
      // at one address.
      SDL_AddEventWatch(&SdlRenderDevice::Watch, this);
      SyncSize(/*announce=*/true);
    }
  }

  ~SdlRenderDevice() override {
    // After SDL_Quit (the platform went first) the window and renderer are gone already.
    if (window_ && !SDL_WasInit(SDL_INIT_VIDEO)) return;
    // The watch goes first because it uses the window. Textures go before their renderer, and the
    // renderer before the surface or window it draws to.
    if (window_) SDL_DelEventWatch(&SdlRenderDevice::Watch, this);
    for (auto& [handle, texture] : textures_) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) {
      SDL_DestroyWindow(window_);
      // Balances the SDL_InitSubSystem in CreateSdlWindowDevice.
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
  // The display's density scaled to drawable pixels (a high-DPI window has more pixels than
  // points).
  float OutputDpi() const override {
    // A result of 0 means that the density is unknown, as it is for an offscreen device.
    if (!window_) return 0;
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0)
      dpi = X11ScreenDpi(window_);
    if (dpi <= 0) return 0;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // At 96 dpi, a window 800 points wide with 1600 drawable pixels reports 192.
    return ww > 0 ? dpi * static_cast<float>(OutputWidth()) / static_cast<float>(ww) : dpi;
  }

  std::uint32_t CreateTexture(int width, int height, const std::uint8_t* rgba) override {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
      Log::Error(std::string("Texture could not be created: ") + SDL_GetError());
      // Handles start at 1, so 0 can stand for failure here and for "no texture" in DrawTriangles.
      return 0;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    std::uint32_t handle = nextHandle_++;
    textures_[handle] = t;
    // Fill must run before MakeCpuCopy, which takes its texels from the scratch_ that Fill leaves
    // behind.
    Fill(t, width, height, rgba);
    if (surface_) cpuCopies_[handle] = MakeCpuCopy(width, height);
    return handle;
  }

  void UpdateTexture(std::uint32_t handle, int width, int height, const std::uint8_t* rgba) override {
    auto it = textures_.find(handle);
    if (it == textures_.end()) return;
    int w = 0, h = 0;
    SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h);
    // An SDL texture cannot change size, so a new one is made under the same handle and callers
    // can keep theirs.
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
    if (surface_) cpuCopies_[handle] = MakeCpuCopy(width, height);
  }

  void DestroyTexture(std::uint32_t handle) override {
    auto it = textures_.find(handle);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
    cpuCopies_.erase(handle);
  }

  void Clear(Color32 c) override {
    if (surface_) {
      // Straight into our surface: SDL's queued clear costs several times a plain fill.
      SDL_RenderFlush(renderer_);
      // Packed in the surface's own ARGB8888 order. The fill ignores clip_, as SDL_RenderClear
      // ignores its clip rectangle.
      std::uint32_t argb = (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
      auto* base = static_cast<std::uint8_t*>(surface_->pixels);
      for (int y = 0; y < surface_->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface row may be longer than its width
        // times 4.
        auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<size_t>(y) * surface_->pitch);
        std::fill(row, row + surface_->w, argb);
      }
      return;
    }
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
  }

  void SetClipRect(std::optional<PixelRect> clip) override {
    // The clip is kept twice: SDL's copy limits what the renderer draws, and clip_ limits the
    // direct writes through ClipBounds.
    clip_ = clip;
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
    if (surface_ && texture == 0) {
      // Textured draws still waiting in SDL's queue must reach the surface before these triangles,
      // or they would land on top of them.
      SDL_RenderFlush(renderer_);
      for (int i = 0; i + 2 < indexCount; i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // FillTriangle reads vertices without a check, so a triangle with an index out of range is
        // skipped here. An incomplete last triple is ignored by the loop condition.
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        FillTriangle(vertices[a], vertices[b], vertices[c]);
      }
      return;
    }
    SDL_Texture* tex = nullptr;
    if (texture) {
      auto it = textures_.find(texture);
      // An unknown handle leaves tex null, and SDL then draws with the vertex colours alone.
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

  void DrawTexturedRect(std::uint32_t texture, float x0, float y0, float x1, float y1, float u0, float v0,
                        float u1, float v1, Color32 color) override {
    auto it = cpuCopies_.find(texture);
    // Window devices keep no CPU copies, so they take the base class's path here, as does an
    // offscreen device given an unknown handle.
    if (!surface_ || it == cpuCopies_.end()) {
      RenderDevice::DrawTexturedRect(texture, x0, y0, x1, y1, u0, v0, u1, v1, color);
      return;
    }
    // The software rasteriser's triangle and stretch paths cost ~15 ns a pixel with tint and
    // blending; blitting straight into our own surface keeps a full game frame within budget.
    SDL_RenderFlush(renderer_);
    BlitRect(it->second, x0, y0, x1, y1, u0, v0, u1, v1, color);
  }

  std::optional<Image> ReadPixels() override {
    Image image;
    image.width = OutputWidth();
    image.height = OutputHeight();
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    // RGBA32 names a byte order, so the bytes come out as R, G, B, A on any machine. For a window,
    // read before Present, since the back buffer's contents are not defined after it.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             image.width * 4) != 0) {
      Log::Error(std::string("The frame could not be read back: ") + SDL_GetError());
      return std::nullopt;
    }
    return image;
  }

  void Present() override { SDL_RenderPresent(renderer_); }
  SDL_Window* Window() const { return window_; }
  void* NativeHandle() override { return renderer_; }

 private:
  // Per texture row: the texel columns [visibleBegin, visibleEnd) outside which alpha is 0, and
  // the longest run [opaqueBegin, opaqueEnd) of alpha 255.
  struct RowSpan {
    // Both ranges are half-open. A range whose begin is not below its end is empty.
    int visibleBegin = 0, visibleEnd = 0, opaqueBegin = 0, opaqueEnd = 0;
  };
  struct CpuTexture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;
    bool opaque = false;  // every texel has alpha 255
    std::vector<RowSpan> rows;
  };

  // Call this straight after Fill with the same size: the texels are copied from scratch_. The row
  // spans are worked out once here so that BlitRect can skip or copy most pixels.
  CpuTexture MakeCpuCopy(int width, int height) const {
    CpuTexture t{width, height, scratch_, true, {}};
    t.rows.resize(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
      const std::uint32_t* row = &t.argb[static_cast<size_t>(y) * width];
      RowSpan& span = t.rows[static_cast<size_t>(y)];
      // Starting at width, with visibleEnd at 0, leaves a fully transparent row with an empty
      // range.
      span.visibleBegin = width;
      for (int x = 0; x < width; ++x) {
        std::uint32_t a = row[x] >> 24;
        if (a != 255) t.opaque = false;
        if (a != 0) {
          span.visibleBegin = std::min(span.visibleBegin, x);
          span.visibleEnd = x + 1;
        }
      }
      // Finds the longest opaque run. Alphas 0, 255, 255, 128, 255 give visible [1, 5) and opaque
      // [1, 3); the later run of one texel is shorter and is passed over.
      for (int x = 0; x < width;) {
        if ((row[x] >> 24) != 255) {
          ++x;
          continue;
        }
        int end = x;
        while (end < width && (row[end] >> 24) == 255) ++end;
        // The strict comparison keeps the first of several equally long runs.
        if (end - x > span.opaqueEnd - span.opaqueBegin) span.opaqueBegin = x, span.opaqueEnd = end;
        x = end;
      }
    }
    return t;
  }

  // Straight-alpha "over" as SDL blends, with exact rounding of the division by 255.
  static std::uint32_t Over(std::uint32_t s, std::uint32_t d) {
    std::uint32_t a = s >> 24;
    std::uint32_t inv = 255 - a;
    // Red and blue are blended in one multiplication, 16 bits apart. Each sum is at most 255 * 255
    // + 128 = 65153, so nothing carries into the neighbouring channel.
    std::uint32_t rb = (s & 0xff00ff) * a + (d & 0xff00ff) * inv + 0x800080;
    // Adding the high byte and shifting divides by 255 with rounding. Source 200 at alpha 128 over
    // 100 gives 25600 + 12700 + 128 = 38428; adding 150 and shifting yields 150.
    rb = ((rb + ((rb >> 8) & 0xff00ff)) >> 8) & 0xff00ff;
    std::uint32_t g = (s & 0xff00) * a + (d & 0xff00) * inv + 0x8000;
    g = ((g + ((g >> 8) & 0xff00)) >> 8) & 0xff00;
    // An opaque destination stays opaque: a + (255 * inv + 127) / 255 is a + inv, which is 255.
    std::uint32_t oa = a + ((d >> 24) * inv + 127) / 255;
    return (oa << 24) | rb | g;
  }

  // Gives half-open bounds, the overlap of the surface and the clip. With no overlap, left can
  // reach or pass right, so callers must test for an empty range before writing.
  void ClipBounds(int& left, int& top, int& right, int& bottom) const {
    left = 0, top = 0, right = surface_->w, bottom = surface_->h;
    if (clip_) {
      left = std::max(left, clip_->x);
      top = std::max(top, clip_->y);
      right = std::min(right, clip_->x + clip_->width);
      bottom = std::min(bottom, clip_->y + clip_->height);
    }
  }

  // Colour-only triangles with colours blended across them (line ribbons, flat meshes),
  // filled span by span: pixels whose centres are inside.
  void FillTriangle(const DeviceVertex& A, const DeviceVertex& B, const DeviceVertex& C) {
    // Twice the signed area. The gradients divide by it, so its sign cancels and both winding
    // orders fill alike.
    float area = (B.x - A.x) * (C.y - A.y) - (C.x - A.x) * (B.y - A.y);
    if (std::fabs(area) < 1e-6f) return;
    // Each channel is an affine function of the pixel position: value = gx·x + gy·y + g0.
    auto plane = [&](float a, float b, float c, float& gx, float& gy, float& g0) {
      // With corners (0,0), (10,0), (0,10) and channel values 0, 255, 0, area is 100, gx is 25.5
      // and gy and g0 are 0.
      gx = ((b - a) * (C.y - A.y) - (c - a) * (B.y - A.y)) / area;
      gy = ((c - a) * (B.x - A.x) - (b - a) * (C.x - A.x)) / area;
      g0 = a - gx * A.x - gy * A.y;
    };
    // One row per channel in the order r, g, b, a, each holding gx, gy and g0.
    float P[4][3];
    plane(A.color.r, B.color.r, C.color.r, P[0][0], P[0][1], P[0][2]);
    plane(A.color.g, B.color.g, C.color.g, P[1][0], P[1][1], P[1][2]);
    plane(A.color.b, B.color.b, C.color.b, P[2][0], P[2][1], P[2][2]);
    plane(A.color.a, B.color.a, C.color.a, P[3][0], P[3][1], P[3][2]);
    // Colours that change by less than a step across the triangle's width count as flat rows.
    float width = std::max({A.x, B.x, C.x}) - std::min({A.x, B.x, C.x});
    bool flatRows = true;
    // Only the x gradient matters here. A ribbon 4 pixels wide with a gradient of 0.1 changes by
    // 0.4 and counts as flat.
    for (auto& row : P) flatRows = flatRows && std::fabs(row[0]) * width < 0.5f;
    int left, top, right, bottom;
    ClipBounds(left, top, right, bottom);
    float ymin = std::min({A.y, B.y, C.y}), ymax = std::max({A.y, B.y, C.y});
    // The first row whose centre is at or below the top edge. A top at 2.5 includes row 2, while a
    // bottom at 5.5 gives y1 = 5 and leaves row 5 to a triangle that starts there.
    int y0 = std::max(top, static_cast<int>(std::ceil(ymin - 0.5f)));
    int y1 = std::min(bottom, static_cast<int>(std::ceil(ymax - 0.5f)));
    const DeviceVertex* v[3] = {&A, &B, &C};
    auto* base = static_cast<std::uint8_t*>(surface_->pixels);
    for (int y = y0; y < y1; ++y) {
      float yc = y + 0.5f;
      // The span where the row crosses the triangle: intersect it with each edge.
      float xl = INFINITY, xr = -INFINITY;
      for (int e = 0; e < 3; ++e) {
        const DeviceVertex& p = *v[e];
        const DeviceVertex& q = *v[(e + 1) % 3];
        // Each edge owns its upper end but not its lower one, so a corner exactly on a row centre
        // is not missed. Horizontal edges never pass, which keeps the division below from being by
        // zero.
        if ((p.y <= yc && q.y > yc) || (q.y <= yc && p.y > yc)) {
          float x = p.x + (yc - p.y) / (q.y - p.y) * (q.x - p.x);
          xl = std::min(xl, x);
          xr = std::max(xr, x);
        }
      }
      // Also skips a row that met no edge, where xl is still infinite.
      if (!(xl <= xr)) continue;
      int x0 = std::max(left, static_cast<int>(std::ceil(xl - 0.5f)));
      int x1 = std::min(right, static_cast<int>(std::ceil(xr - 0.5f)));
      if (x0 >= x1) continue;
      float xc = x0 + 0.5f;
      float ch[4], dx[4];
      for (int k = 0; k < 4; ++k) {
        // Evaluated at the first pixel's centre. The added 0.5 turns the truncation in q into
        // rounding.
        ch[k] = P[k][0] * xc + P[k][1] * yc + P[k][2] + 0.5f;
        dx[k] = P[k][0];
      }
      auto* dst = reinterpret_cast<std::uint32_t*>(base + static_cast<size_t>(y) * surface_->pitch);
      // The clamp is needed because rounding errors can carry a channel slightly past 0 or 255,
      // and a negative float must not be converted to unsigned.
      auto q = [](float f) { return static_cast<std::uint32_t>(std::clamp(f, 0.f, 255.f)); };
      if (flatRows) {
        // The colour changes only from row to row (a ribbon along y): one colour per span.
        std::uint32_t s = (q(ch[3]) << 24) | (q(ch[0]) << 16) | (q(ch[1]) << 8) | q(ch[2]);
        std::uint32_t a = s >> 24;
        if (a == 255) std::fill(dst + x0, dst + x1, s);
        else if (a) for (int x = x0; x < x1; ++x) dst[x] = Over(s, dst[x]);
        continue;
      }
      for (int x = x0; x < x1; ++x) {
        std::uint32_t s = (q(ch[3]) << 24) | (q(ch[0]) << 16) | (q(ch[1]) << 8) | q(ch[2]);
        std::uint32_t a = s >> 24;
        if (a == 255) dst[x] = s;
        else if (a) dst[x] = Over(s, dst[x]);
        // The planes are linear, so one addition per channel moves to the next pixel centre.
        for (int k = 0; k < 4; ++k) ch[k] += dx[k];
      }
    }
  }

  // Tints and blends src[cols[i]] over dst[i] for i in [begin, end).
  static void BlendSpan(const std::uint32_t* src, const int* cols, std::uint32_t* dst, int begin, int end,
                        bool plain, Color32 color) {
    // The added 1 lets a shift by 8 replace a division: 255 becomes 256 and leaves a channel
    // unchanged. A tint of 128 turns 200 into 200 * 129 >> 8 = 100.
    const std::uint32_t cr = color.r + 1u, cg = color.g + 1u, cb = color.b + 1u, ca = color.a + 1u;
    int i = begin;
#if defined(__SSE2__)
    // Four pixels at a time in 16-bit lanes (B, G, R, A per pixel): tint, then "over".
    const __m128i zero = _mm_setzero_si128();
    // _mm_set_epi16 takes the highest lane first, so A, R, G, B here matches B, G, R, A in memory.
    const __m128i tint = _mm_set_epi16(static_cast<short>(ca), static_cast<short>(cr), static_cast<short>(cg),
                                       static_cast<short>(cb), static_cast<short>(ca), static_cast<short>(cr),
                                       static_cast<short>(cg), static_cast<short>(cb));
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i all255 = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    auto blend2 = [&](__m128i s16, __m128i d16) {
      if (!plain) s16 = _mm_srli_epi16(_mm_mullo_epi16(s16, tint), 8);
      // Copies each pixel's alpha, its highest lane, into all four of its lanes.
      __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
      // Colour lanes weigh the source by its alpha; the alpha lane keeps it whole.
      __m128i ms = _mm_or_si128(_mm_and_si128(a, colourLanes), alphaLane);
      __m128i md = _mm_sub_epi16(all255, a);
      // Sums reach at most 65153, so they fit a lane read as unsigned, which is why the shifts are
      // logical. The rounding matches Over, so both loops give the same pixels.
      __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, ms), _mm_mullo_epi16(d16, md)), half);
      return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    for (; i + 4 <= end; i += 4) {
      // The texels are gathered one by one, since cols may repeat or skip columns.
      __m128i sv = _mm_set_epi32(static_cast<int>(src[cols[i + 3]]), static_cast<int>(src[cols[i + 2]]),
                                 static_cast<int>(src[cols[i + 1]]), static_cast<int>(src[cols[i]]));
      __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
      // Widens two pixels at a time to 16-bit lanes, leaving room for the products. The pack below
      // narrows them again.
      __m128i lo = blend2(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero));
      __m128i hi = blend2(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    // Finishes the up to three pixels left over, or does the whole span when SSE2 is not there.
    for (; i < end; ++i) {
      std::uint32_t s = src[cols[i]];
      if (!plain) {
        std::uint32_t a = ((s >> 24) * ca) >> 8, r = (((s >> 16) & 255) * cr) >> 8;
        std::uint32_t g = (((s >> 8) & 255) * cg) >> 8, b = ((s & 255) * cb) >> 8;
        s = (a << 24) | (r << 16) | (g << 8) | b;
      }
      std::uint32_t a = s >> 24;
      if (a == 255) dst[i] = s;
      else if (a) dst[i] = Over(s, dst[i]);
    }
  }

  // Nearest-texel blit with tint and straight-alpha "over" blending, as SDL blends. Each
  // texture row knows where its visible texels and its opaque run are, so only the soft edges
  // are blended: the rest is skipped or copied.
  void BlitRect(const CpuTexture& tex, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                float v1, Color32 color) {
    int left, top, right, bottom;
    ClipBounds(left, top, right, bottom);
    // Pixels whose centres lie inside the rectangle.
    int px0 = std::max(left, static_cast<int>(std::ceil(x0 - 0.5f)));
    int px1 = std::min(right, static_cast<int>(std::ceil(x1 - 0.5f)));
    int py0 = std::max(top, static_cast<int>(std::ceil(y0 - 0.5f)));
    int py1 = std::min(bottom, static_cast<int>(std::ceil(y1 - 0.5f)));
    // Passing this test implies x1 > x0 and y1 > y0, so the divisions below are sound. A rectangle
    // with swapped corners draws nothing; mirroring is done through u and v.
    if (px0 >= px1 || py0 >= py1 || color.a == 0) return;
    const int n = px1 - px0;
    columns_.resize(static_cast<size_t>(n));
    float du = (u1 - u0) / (x1 - x0), dv = (v1 - v0) / (y1 - y0);
    for (int x = px0; x < px1; ++x) {
      float u = u0 + (x + 0.5f - x0) * du;
      // Four texels over eight pixels give columns 0, 0, 1, 1, 2, 2, 3, 3. The clamp repeats the
      // edge texel when u leaves 0..1.
      columns_[static_cast<size_t>(x - px0)] = std::clamp(static_cast<int>(std::floor(u * tex.width)), 0, tex.width - 1);
    }
    const int* cols = columns_.data();
    // firstAt[t]: the first pixel whose texel column is t or more (columns rise left to right).
    const bool rising = u1 >= u0;
    if (rising) {
      // The extra last entry stays n, so a span ending at the texture's width maps to the end of
      // the row.
      firstAt_.assign(static_cast<size_t>(tex.width) + 1, n);
      // Walking backwards leaves the lowest pixel for each column. Four texels over two pixels
      // sample columns 1 and 3, and after the pass below the table reads 0, 0, 1, 1, 2.
      for (int i = n - 1; i >= 0; --i) firstAt_[static_cast<size_t>(cols[i])] = i;
      // Columns that no pixel samples take the entry of the next one that is sampled.
      for (int t = tex.width - 1; t >= 0; --t) {
        firstAt_[static_cast<size_t>(t)] = std::min(firstAt_[static_cast<size_t>(t)], firstAt_[static_cast<size_t>(t) + 1]);
      }
    }
    const bool plain = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
    auto* base = static_cast<std::uint8_t*>(surface_->pixels);
    int copiedRow = -1;  // texture row last copied whole, for repeating it
    const std::uint32_t* previous = nullptr;
    for (int y = py0; y < py1; ++y) {
      float v = v0 + (y + 0.5f - y0) * dv;
      int ty = std::clamp(static_cast<int>(std::floor(v * tex.height)), 0, tex.height - 1);
      const std::uint32_t* src = &tex.argb[static_cast<size_t>(ty) * tex.width];
      // Unlike in FillTriangle, dst already starts at px0, so it shares its index with cols and
      // firstAt_.
      auto* dst = reinterpret_cast<std::uint32_t*>(base + static_cast<size_t>(y) * surface_->pitch) + px0;
      if (plain && tex.opaque) {
        // When the picture is stretched vertically, several rows show the same texture row. The
        // row just written is copied, which avoids another lookup per pixel.
        if (ty == copiedRow) {
          std::memcpy(dst, previous, static_cast<size_t>(n) * 4);
        } else {
          for (int i = 0; i < n; ++i) dst[i] = src[cols[i]];
        }
        copiedRow = ty;
        previous = dst;
        continue;
      }
      const RowSpan& row = tex.rows[static_cast<size_t>(ty)];
      if (row.visibleBegin >= row.visibleEnd) continue;
      // A mirrored picture has no firstAt_ table, so the whole row is blended. Its transparent
      // texels leave the destination as it was.
      if (!rising) {
        BlendSpan(src, cols, dst, 0, n, plain, color);
        continue;
      }
      // Translates the row's visible texels into the pixel range [a, b); pixels outside it are
      // left untouched.
      int a = firstAt_[static_cast<size_t>(row.visibleBegin)], b = firstAt_[static_cast<size_t>(row.visibleEnd)];
      // Copying is only right without a tint, because a tint could change the colours or lower the
      // alpha.
      if (plain && row.opaqueBegin < row.opaqueEnd) {
        int oa = std::max(a, firstAt_[static_cast<size_t>(row.opaqueBegin)]);
        int ob = std::min(b, firstAt_[static_cast<size_t>(row.opaqueEnd)]);
        // When shrinking, the opaque run may fall between the sampled columns. Then the whole
        // visible range is blended below.
        if (oa < ob) {
          BlendSpan(src, cols, dst, a, oa, plain, color);
          for (int i = oa; i < ob; ++i) dst[i] = src[cols[i]];
          BlendSpan(src, cols, dst, ob, b, plain, color);
          continue;
        }
      }
      BlendSpan(src, cols, dst, a, b, plain, color);
    }
  }

  void Fill(SDL_Texture* t, int width, int height, const std::uint8_t* rgba) {
    // rgba must hold width * height * 4 bytes. The converted texels stay in scratch_ for
    // MakeCpuCopy until the next Fill.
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
      // A drawable of 1600 pixels on an 800-point window gives a scale of 2. A window of zero
      // width falls back to 1.
      platform_->SetPointerScale(ww > 0 ? static_cast<float>(pw) / ww : 1.f);
    }
    if (!announce) return;
    // Without a current runtime no event is sent, but the pointer mapping above is already up to
    // date.
    if (Runtime* r = Runtime::CurrentOrNull()) {
      PlatformEvent e;
      e.type = PlatformEvent::Type::Resize;
      e.width = pw;
      e.height = ph;
      e.dpi = OutputDpi();
      r->PushEvent(e);
    }
  }

  // SDL calls this as an event is added to its queue, before PollEvents takes it out. The return
  // value of a watch is ignored.
  static int SDLCALL Watch(void* self, SDL_Event* e) {
    auto* device = static_cast<SdlRenderDevice*>(self);
    // A window moved to another display takes that display's density.
    if (e->type == SDL_WINDOWEVENT &&
        (e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
         e->window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) &&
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
  std::unordered_map<std::uint32_t, CpuTexture> cpuCopies_;  // offscreen only
  std::optional<PixelRect> clip_;
  // Working tables of BlitRect, rebuilt on each call and kept as members only to reuse their
  // memory.
  std::vector<int> columns_;
  std::vector<int> firstAt_;
};

}  // namespace

// Returns null on failure after undoing the steps already taken. On success the device takes over
// the window, the renderer and this start of the video subsystem.
std::unique_ptr<RenderDevice> CreateSdlWindowDevice(const WindowConfig& config, SdlPlatform* platform) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("No display for a window: ") + SDL_GetError());
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  // Opens on the first display, no larger than the room it leaves for windows.
  SDL_Rect room{0, 0, 0, 0};
  const bool knowsRoom = SDL_GetDisplayUsableBounds(0, &room) == 0 && room.w > 0 && room.h > 0;
  const WindowSize size = knowsRoom ? FitWindow(config.width, config.height, room.w, room.h)
                                    : WindowSize{config.width, config.height};
  SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
  if (!window) {
    Log::Error(std::string("The window could not be opened: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // The title bar and frame come on top of the size asked for, where the desktop draws them.
  int top = 0, left = 0, bottom = 0, right = 0;
  // The frame's thickness is known only once the window exists, so the size is fitted a second
  // time, to the room less the borders.
  if (knowsRoom && SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 &&
      (top + bottom > 0 || left + right > 0)) {
    const WindowSize framed =
        FitWindow(size.width, size.height, room.w - left - right, room.h - top - bottom);
    if (framed.width != size.width || framed.height != size.height) {
      SDL_SetWindowSize(window, framed.width, framed.height);
      SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }
  if (size.width != config.width || size.height != config.height)
    Log::Info("The window is fitted to the display: " + std::to_string(size.width) + "x" +
              std::to_string(size.height));
  SDL_Renderer* renderer = nullptr;
  if (!config.software) {
    renderer = SDL_CreateRenderer(window, -1,
                                  SDL_RENDERER_ACCELERATED |
                                      (config.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u));
  }
  // Serves both a request for software drawing and a failed accelerated renderer.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    Log::Error(std::string("No renderer for the window: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::make_unique<SdlRenderDevice>(window, nullptr, renderer, platform);
}

WindowSize FitWindow(int width, int height, int roomWidth, int roomHeight) {
  // With no usable size on either side there is no ratio to work out, so the request is returned
  // unchanged.
  if (width <= 0 || height <= 0 || roomWidth <= 0 || roomHeight <= 0) return {width, height};
  // The 1.0 means a window is shrunk but never enlarged. A request of 1080x1920 in a room of
  // 1920x960 scales by 0.5 to 540x960.
  const double scale = std::min(
      {1.0, static_cast<double>(roomWidth) / width, static_cast<double>(roomHeight) / height});
  return {std::max(1, static_cast<int>(std::floor(width * scale))),
          std::max(1, static_cast<int>(std::floor(height * scale)))};
}

bool ResizeSdlWindow(RenderDevice& device, int width, int height) {
  auto* sdl = dynamic_cast<SdlRenderDevice*>(&device);
  // Only a device with a real window can be resized; an offscreen one gives false.
  if (!sdl || !sdl->Window()) return false;
  SDL_SetWindowSize(sdl->Window(), width, height);
  // The desktop may apply the size late or refuse it, so this waits up to about a second. A size
  // that never matches exactly returns false.
  for (int i = 0; i < 100; ++i) {
    SDL_PumpEvents();  // the size-change event reaches our watch here
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl->Window(), &w, &h);
    if (w == width && h == height) {
      SDL_PumpEvents();
      return true;
    }
    SDL_Delay(10);
  }
  return false;
}

std::unique_ptr<RenderDevice> CreateSdlOffscreenDevice(int width, int height) {
  // The format must stay ARGB8888, because Clear, FillTriangle and BlitRect write such words
  // straight into the pixels.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    Log::Error(std::string("No offscreen surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    Log::Error(std::string("No software renderer: ") + SDL_GetError());
    // The software renderer draws into the surface without owning it, so the surface is freed
    // separately here and in the device's destructor.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<SdlRenderDevice>(nullptr, surface, renderer, nullptr);
}

}  // namespace Engine
