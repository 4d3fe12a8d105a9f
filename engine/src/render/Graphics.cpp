// The frame renderer: every camera in depth order, its items sorted and drawn in batches,
// then the overlay items over all cameras.
#include "engine/Graphics.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "RenderService.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Screenshot.h"

namespace Engine {
namespace detail {

RenderService::RenderService() {
  if (Runtime* r = Runtime::CurrentOrNull()) {
    hookId = r->AddFrameHook(FramePhase::Render, [] { Graphics::RenderFrame(); });
  }
}

RenderService::~RenderService() {
  if (Runtime* r = Runtime::CurrentOrNull(); r && hookId) r->RemoveFrameHook(hookId);
}

RenderService* RenderService::Get() {
  Runtime* r = Runtime::CurrentOrNull();
  return r ? &r->GetService<RenderService>() : nullptr;
}

}  // namespace detail

namespace {

using detail::RenderService;

bool Before(const DrawQueue::Item& a, const DrawQueue::Item& b) {
  if (a.key.stage != b.key.stage) return a.key.stage < b.key.stage;
  if (a.key.layerValue != b.key.layerValue) return a.key.layerValue < b.key.layerValue;
  if (a.key.order != b.key.order) return a.key.order < b.key.order;
  if (a.key.distance != b.key.distance) return a.key.distance > b.key.distance;
  return a.sequence < b.sequence;
}

// Screen rectangle (y up) to device pixels (y down), intersected with `bound`.
std::optional<PixelRect> ToDevice(const Rect& r, int targetHeight, const PixelRect& bound) {
  int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.xMax()));
  int y0 = static_cast<int>(std::floor(targetHeight - r.yMax()));
  int y1 = static_cast<int>(std::ceil(targetHeight - r.y));
  x0 = std::max(x0, bound.x);
  y0 = std::max(y0, bound.y);
  x1 = std::min(x1, bound.x + bound.width);
  y1 = std::min(y1, bound.y + bound.height);
  return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void ClearArea(RenderDevice& device, const PixelRect& area, Color32 bg) {
  if (area.x == 0 && area.y == 0 && area.width == device.OutputWidth() && area.height == device.OutputHeight()) {
    device.Clear(bg);
    return;
  }
  // Clearing ignores the clip rectangle: paint the viewport with an opaque quad instead.
  float x0 = static_cast<float>(area.x), y0 = static_cast<float>(area.y);
  float x1 = x0 + area.width, y1 = y0 + area.height;
  const DeviceVertex quad[4] = {{x0, y0, bg, 0, 0}, {x1, y0, bg, 0, 0}, {x1, y1, bg, 0, 0}, {x0, y1, bg, 0, 0}};
  const int tris[6] = {0, 1, 2, 0, 2, 3};
  device.SetClipRect(area);
  device.DrawTriangles(0, quad, 4, tris, 6);
  device.SetClipRect(std::nullopt);
}

constexpr float UV_EPSILON = 1e-4f;
constexpr int MAX_WRAP_CELLS = 256;

bool InUnitRange(const DrawVertex* v, std::uint32_t n) {
  for (std::uint32_t i = 0; i < n; ++i) {
    if (v[i].uv.x < -UV_EPSILON || v[i].uv.x > 1 + UV_EPSILON || v[i].uv.y < -UV_EPSILON ||
        v[i].uv.y > 1 + UV_EPSILON) {
      return false;
    }
  }
  return true;
}

DeviceVertex ToDeviceVertex(const DrawVertex& v, float H, float du = 0, float dv = 0) {
  float u = std::clamp(v.uv.x - du, 0.f, 1.f), t = std::clamp(v.uv.y - dv, 0.f, 1.f);
  return {v.position.x, H - v.position.y, v.color, u, 1.f - t};
}

DrawVertex LerpVertex(const DrawVertex& a, const DrawVertex& b, float t) {
  auto l = [t](float x, float y) { return x + (y - x) * t; };
  auto c = [&l](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>(std::lround(l(x, y))); };
  return {{l(a.position.x, b.position.x), l(a.position.y, b.position.y)},
          {c(a.color.r, b.color.r), c(a.color.g, b.color.g), c(a.color.b, b.color.b), c(a.color.a, b.color.a)},
          {l(a.uv.x, b.uv.x), l(a.uv.y, b.uv.y)}};
}

// The device only takes texture coordinates in 0..1: a repeating triangle is cut along the
// texture's tile edges and each piece drawn with its coordinates shifted into the first tile.
void AppendWrapped(const DrawVertex tri[3], float H, std::vector<DeviceVertex>& out, std::vector<int>& idx) {
  float uMin = std::min({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x}), uMax = std::max({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x});
  float vMin = std::min({tri[0].uv.y, tri[1].uv.y, tri[2].uv.y}), vMax = std::max({tri[0].uv.y, tri[1].uv.y, tri[2].uv.y});
  int i0 = static_cast<int>(std::floor(uMin + UV_EPSILON)), i1 = static_cast<int>(std::ceil(uMax - UV_EPSILON)) - 1;
  int j0 = static_cast<int>(std::floor(vMin + UV_EPSILON)), j1 = static_cast<int>(std::ceil(vMax - UV_EPSILON)) - 1;
  i1 = std::max(i1, i0);
  j1 = std::max(j1, j0);
  if (static_cast<long>(i1 - i0 + 1) * (j1 - j0 + 1) > MAX_WRAP_CELLS) {
    int base = static_cast<int>(out.size());
    for (int k = 0; k < 3; ++k) out.push_back(ToDeviceVertex(tri[k], H));
    for (int k = 0; k < 3; ++k) idx.push_back(base + k);
    return;
  }
  for (int i = i0; i <= i1; ++i) {
    for (int j = j0; j <= j1; ++j) {
      // A triangle cut by four lines has at most seven corners: no allocation per piece.
      std::array<DrawVertex, 8> poly{tri[0], tri[1], tri[2]}, next;
      size_t count = 3;
      // Keep the part with i <= u <= i + 1 and j <= v <= j + 1.
      auto clip = [&](auto dist) {
        size_t kept = 0;
        for (size_t k = 0; k < count; ++k) {
          const DrawVertex& p = poly[k];
          const DrawVertex& q = poly[(k + 1) % count];
          float dp = dist(p), dq = dist(q);
          if (dp >= 0) next[kept++] = p;
          if ((dp >= 0) != (dq >= 0)) next[kept++] = LerpVertex(p, q, dp / (dp - dq));
        }
        poly = next;
        count = kept;
      };
      clip([i](const DrawVertex& p) { return p.uv.x - i; });
      clip([i](const DrawVertex& p) { return i + 1 - p.uv.x; });
      clip([j](const DrawVertex& p) { return p.uv.y - j; });
      clip([j](const DrawVertex& p) { return j + 1 - p.uv.y; });
      if (count < 3) continue;
      int base = static_cast<int>(out.size());
      for (size_t k = 0; k < count; ++k) {
        out.push_back(ToDeviceVertex(poly[k], H, static_cast<float>(i), static_cast<float>(j)));
      }
      for (size_t k = 1; k + 1 < count; ++k) {
        idx.push_back(base);
        idx.push_back(base + static_cast<int>(k));
        idx.push_back(base + static_cast<int>(k) + 1);
      }
    }
  }
}

// An item that is one axis-aligned rectangle with one colour and texture coordinates that
// follow its axes: the device can blit it instead of rasterising two triangles.
bool AsRect(const DrawVertex* v, const int* idx, float H, float out[8]) {
  static constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 6; ++i) {
    if (idx[i] != QUAD[i]) return false;
  }
  if (!(v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color)) return false;
  auto eq = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
  auto ueq = [](float a, float b) { return std::fabs(a - b) < 1e-6f; };
  // Corners in order around the quad: either edge 0-1 is horizontal or it is vertical.
  int h = eq(v[0].position.y, v[1].position.y) ? 1 : 3;  // the corner sharing v0's y
  int w = 4 - h;                                         // the corner sharing v0's x
  const DrawVertex &a = v[0], &b = v[h], &c = v[2], &d = v[w];
  if (!eq(a.position.y, b.position.y) || !eq(c.position.x, b.position.x) || !eq(c.position.y, d.position.y) ||
      !eq(a.position.x, d.position.x)) {
    return false;
  }
  if (!ueq(a.uv.y, b.uv.y) || !ueq(c.uv.x, b.uv.x) || !ueq(c.uv.y, d.uv.y) || !ueq(a.uv.x, d.uv.x)) return false;
  // From v0 and its opposite corner: device corners (y down) and their coordinates.
  float x0 = a.position.x, x1 = c.position.x, y0 = H - a.position.y, y1 = H - c.position.y;
  float u0 = a.uv.x, u1 = c.uv.x, t0 = 1.f - a.uv.y, t1 = 1.f - c.uv.y;
  if (x0 > x1) std::swap(x0, x1), std::swap(u0, u1);
  if (y0 > y1) std::swap(y0, y1), std::swap(t0, t1);
  if (x1 - x0 < 1e-4f || y1 - y0 < 1e-4f) return false;
  out[0] = x0, out[1] = y0, out[2] = x1, out[3] = y1, out[4] = u0, out[5] = t0, out[6] = u1, out[7] = t1;
  return true;
}

// The integer cells [k, k + 1] that coordinates from `a` to `b` cross.
std::pair<int, int> Cells(float a, float b) {
  const float lo = std::min(a, b), hi = std::max(a, b);
  const int first = static_cast<int>(std::floor(lo + UV_EPSILON));
  return {first, std::max(first, static_cast<int>(std::ceil(hi - UV_EPSILON)) - 1)};
}

// How many repetitions of its texture a device rectangle (as AsRect gives it) shows.
long RepeatCells(const float r[8]) {
  const auto [i0, i1] = Cells(r[4], r[6]);
  const auto [j0, j1] = Cells(r[5], r[7]);
  return static_cast<long>(i1 - i0 + 1) * (j1 - j0 + 1);
}

// Draws a device rectangle whose texture coordinates may run past 0..1 as one rectangle per
// repetition, each with its coordinates brought back into the texture; how many were drawn.
int DrawRepeatedRect(RenderDevice& device, std::uint32_t texture, const float r[8], Color32 color) {
  const float x0 = r[0], y0 = r[1], x1 = r[2], y1 = r[3], u0 = r[4], t0 = r[5], u1 = r[6], t1 = r[7];
  const auto [i0, i1] = Cells(u0, u1);
  const auto [j0, j1] = Cells(t0, t1);
  // Where along a side a coordinate is reached; cut points are shared by neighbouring pieces.
  auto at = [](float p0, float p1, float c0, float c1, float c) {
    return c1 == c0 ? p0 : p0 + (c - c0) / (c1 - c0) * (p1 - p0);
  };
  int drawn = 0;
  for (int i = i0; i <= i1; ++i) {
    // The piece of this repetition, in the direction the coordinates run.
    const float ua = std::clamp(u0, static_cast<float>(i), static_cast<float>(i + 1));
    const float ub = std::clamp(u1, static_cast<float>(i), static_cast<float>(i + 1));
    const float xa = at(x0, x1, u0, u1, ua), xb = at(x0, x1, u0, u1, ub);
    if (std::fabs(xb - xa) < 1e-4f) continue;
    for (int j = j0; j <= j1; ++j) {
      const float ta = std::clamp(t0, static_cast<float>(j), static_cast<float>(j + 1));
      const float tb = std::clamp(t1, static_cast<float>(j), static_cast<float>(j + 1));
      const float ya = at(y0, y1, t0, t1, ta), yb = at(y0, y1, t0, t1, tb);
      if (std::fabs(yb - ya) < 1e-4f) continue;
      device.DrawTexturedRect(texture, xa, ya, xb, yb, ua - i, ta - j, ub - i, tb - j, color);
      ++drawn;
    }
  }
  return drawn;
}

// Clears `area` unless the first thing drawn into it is an opaque rectangle covering it all
// (a full-screen background), which would paint over the clear anyway.
void Flush(RenderService& s, const PixelRect& area, std::optional<Color32> clear = std::nullopt) {
  DrawQueue& q = s.queue;
  RenderDevice& device = *s.device;
  const auto& items = q.Items();
  if (items.empty()) {
    if (clear) ClearArea(device, area, *clear);
    return;
  }
  s.order.resize(items.size());
  for (std::uint32_t i = 0; i < items.size(); ++i) s.order[i] = i;
  std::sort(s.order.begin(), s.order.end(),
            [&items](std::uint32_t a, std::uint32_t b) { return Before(items[a], items[b]); });

  const float H = static_cast<float>(q.TargetHeight());
  if (clear) {
    bool covered = false;
    for (std::uint32_t n : s.order) {
      const DrawQueue::Item& item = items[n];
      if (item.indexCount == 0) continue;
      float r[8];
      const DrawVertex* iv = &q.Vertices()[item.firstVertex];
      covered = item.texture && item.texture->IsOpaque() && !item.clip && item.vertexCount == 4 &&
                item.indexCount == 6 && iv[0].color.a == 255 && InUnitRange(iv, 4) &&
                AsRect(iv, &q.Indices()[item.firstIndex], H, r) && r[0] <= area.x && r[1] <= area.y &&
                r[2] >= area.x + area.width && r[3] >= area.y + area.height;
      break;
    }
    if (!covered) ClearArea(device, area, *clear);
  }
  const auto& verts = q.Vertices();
  const auto& idx = q.Indices();
  std::uint32_t batchTexture = 0;
  std::optional<PixelRect> batchClip;
  bool clipSet = false;
  auto draw = [&] {
    if (s.batchIndices.empty()) return;
    if (!clipSet) {
      device.SetClipRect(batchClip ? batchClip : std::optional<PixelRect>(area));
      clipSet = true;
    }
    device.DrawTriangles(batchTexture, s.batchVertices.data(), static_cast<int>(s.batchVertices.size()),
                         s.batchIndices.data(), static_cast<int>(s.batchIndices.size()));
    s.stats.batches++;
    s.stats.triangles += static_cast<int>(s.batchIndices.size() / 3);
    s.batchVertices.clear();
    s.batchIndices.clear();
  };
  for (std::uint32_t n : s.order) {
    const DrawQueue::Item& item = items[n];
    if (item.indexCount == 0) continue;
    std::uint32_t tex = item.texture ? device.Upload(*item.texture) : 0;
    if (item.texture && tex == 0) continue;  // a texture the device refused draws nothing
    std::optional<PixelRect> clip;
    if (item.clip) clip = ToDevice(*item.clip, q.TargetHeight(), area);
    if (tex != batchTexture || clip != batchClip) {
      draw();
      batchTexture = tex;
      if (clip != batchClip) clipSet = false;
      batchClip = clip;
    }
    const DrawVertex* iv = &verts[item.firstVertex];
    float r[8];
    if (item.texture && item.vertexCount == 4 && item.indexCount == 6 && AsRect(iv, &idx[item.firstIndex], H, r) &&
        (InUnitRange(iv, 4) || RepeatCells(r) <= MAX_WRAP_CELLS)) {
      draw();
      if (!clipSet) {
        device.SetClipRect(batchClip ? batchClip : std::optional<PixelRect>(area));
        clipSet = true;
      }
      // A repeating texture (a tiled sprite) is one rectangle a repetition: rectangles take the
      // device's fast path, where the same quad cut into triangles would not.
      const int drawn = DrawRepeatedRect(device, tex, r, iv[0].color);
      s.stats.batches += drawn;
      s.stats.triangles += 2 * drawn;
    } else if (!item.texture || InUnitRange(iv, item.vertexCount)) {
      int base = static_cast<int>(s.batchVertices.size());
      for (std::uint32_t i = 0; i < item.vertexCount; ++i) s.batchVertices.push_back(ToDeviceVertex(iv[i], H));
      for (std::uint32_t i = 0; i < item.indexCount; ++i) s.batchIndices.push_back(base + idx[item.firstIndex + i]);
    } else {
      for (std::uint32_t i = 0; i + 2 < item.indexCount; i += 3) {
        const DrawVertex tri[3] = {iv[idx[item.firstIndex + i]], iv[idx[item.firstIndex + i + 1]],
                                   iv[idx[item.firstIndex + i + 2]]};
        AppendWrapped(tri, H, s.batchVertices, s.batchIndices);
      }
    }
    s.stats.items++;
  }
  draw();
  device.SetClipRect(std::nullopt);
}

}  // namespace

void Graphics::SetDevice(std::unique_ptr<RenderDevice> device) {
  RenderService* s = RenderService::Get();
  if (!s) {
    Log::Error("Graphics::SetDevice needs a live runtime");
    return;
  }
  s->device = std::move(device);
  if (!s->device) return;
  // The screen is the device's output from now on: what is set up before the first frame (the
  // screen's classes, the first layouts) already sees it.
  Runtime::Current().ApplyScreen(s->device->OutputWidth(), s->device->OutputHeight(),
                                 s->device->OutputDpi());
}

RenderDevice* Graphics::Device() {
  RenderService* s = RenderService::Get();
  return s ? s->device.get() : nullptr;
}

int Graphics::TargetWidth() {
  RenderDevice* d = Device();
  return d ? d->OutputWidth() : Screen::Width();
}
int Graphics::TargetHeight() {
  RenderDevice* d = Device();
  return d ? d->OutputHeight() : Screen::Height();
}

void Graphics::AddSource(DrawSource* source) {
  if (RenderService* s = RenderService::Get()) detail::AddUnique(s->sources, source);
}
void Graphics::RemoveSource(DrawSource* source) {
  if (RenderService* s = RenderService::Get()) detail::RemoveItem(s->sources, source);
}

Graphics::FrameStats Graphics::LastFrameStats() {
  RenderService* s = RenderService::Get();
  return s ? s->stats : FrameStats{};
}

void Graphics::RenderFrame(bool present) {
  RenderService* s = RenderService::Get();
  if (!s || !s->device) return;
  RenderDevice& device = *s->device;
  s->stats = {};
  const int W = device.OutputWidth(), H = device.OutputHeight();
  const PixelRect whole{0, 0, W, H};
  device.SetClipRect(std::nullopt);
  std::vector<Camera*>& cameras = s->frameCameras;
  Camera::AllCameras(cameras);
  // What no camera covers is black; the first camera usually clears everything anyway.
  bool firstClearsAll = !cameras.empty() && cameras.front()->clearFlags == Camera::ClearFlags::SolidColor &&
                        cameras.front()->rect == Rect{0, 0, 1, 1};
  if (!firstClearsAll) device.Clear({0, 0, 0, 255});
  // Sources may unregister while submitting (a component disabling another); iterate a copy.
  std::vector<DrawSource*>& sources = s->frameSources;
  sources.assign(s->sources.begin(), s->sources.end());
  for (Camera* camera : cameras) {
    CameraView view = CameraView::Make(*camera, W, H);
    std::optional<PixelRect> area = ToDevice(view.viewport, H, whole);
    if (!area || area->width <= 0 || area->height <= 0) continue;
    s->stats.cameras++;
    std::optional<Color32> clear;
    if (camera->clearFlags == Camera::ClearFlags::SolidColor) {
      clear = Color32::From(camera->backgroundColor);
      clear->a = 255;
    }
    s->queue.Reset(&view, W, H);
    for (DrawSource* src : sources) src->SubmitForCamera(s->queue);
    Flush(*s, *area, clear);
  }
  s->queue.Reset(nullptr, W, H);
  for (DrawSource* src : sources) src->SubmitOverlay(s->queue);
  Flush(*s, whole);
  if (present) device.Present();
}

std::optional<Image> Screenshot::CaptureImage() {
  RenderDevice* device = Graphics::Device();
  if (!device) {
    Log::Error("Screenshot needs a render device");
    return std::nullopt;
  }
  Graphics::RenderFrame(/*present=*/false);
  auto image = device->ReadPixels();
  device->Present();
  return image;
}

bool Screenshot::Capture(const std::string& file) {
  auto image = CaptureImage();
  if (!image) return false;
  ImageCodec* codec = ImageCodec::Current();
  if (!codec || !codec->WritePng(*image, file)) {
    Log::Error("Screenshot could not be written: " + file);
    return false;
  }
  return true;
}

}  // namespace Engine
