// Line renderer: a camera-facing ribbon along the points, with width and colour over length.
#include "engine/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace Engine {

// Turns a list of points into a textured, coloured strip of triangles that faces the camera. Draw
// measures the line in world space, adds samples where colour or width changes slope, widens each
// sample into a left and right vertex and queues the result as one item. Positions are shares of
// the total length from 0 to 1, and the width curve, the gradient and the texture's u coordinate
// all read that same share.
ENGINE_REGISTER_COMPONENT(LineRenderer);

void LineRenderer::Reflect(Reflector& r) {
  Renderer::Reflect(r);
  r.Field("positions", positions);
  r.Field("useWorldSpace", useWorldSpace);
  r.Field("widthMultiplier", widthMultiplier);
  r.Field("widthCurve", widthCurve);
  r.Field("colorGradient", colorGradient);
  r.Field("sharedMaterial", sharedMaterial);
}

// The first call replaces sharedMaterial with a private copy, so edits made through it do not
// reach other renderers using the same material; later calls return that copy.
const std::shared_ptr<Material>& LineRenderer::material() {
  if (!ownMaterial_) {
    sharedMaterial = sharedMaterial ? sharedMaterial->Clone() : Material::Create();
    ownMaterial_ = true;
  }
  return sharedMaterial;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index < 0 || index >= positionCount()) return;
  positions[static_cast<size_t>(index)] = p;
}

void LineRenderer::SetColors(Color start, Color end) {
  // Alpha is given its own keys because Gradient::Evaluate ignores the alpha stored in colour
  // keys.
  colorGradient.SetKeys({{start, 0}, {end, 1}}, {{start.a, 0}, {end.a, 1}});
}

// Reads the curve as points with x = share of length and y = width factor, in ascending x. An
// empty curve means factor 1, and shares outside the curve take its nearest end.
float LineRenderer::WidthAt(float t) const {
  if (widthCurve.empty()) return 1.f;
  if (t <= widthCurve.front().x) return widthCurve.front().y;
  for (size_t i = 1; i < widthCurve.size(); ++i) {
    if (t <= widthCurve[i].x) {
      float span = widthCurve[i].x - widthCurve[i - 1].x;
      float f = span > 0 ? (t - widthCurve[i - 1].x) / span : 1.f;
      return widthCurve[i - 1].y + (widthCurve[i].y - widthCurve[i - 1].y) * f;
    }
  }
  return widthCurve.back().y;
}

Bounds LineRenderer::bounds() const {
  if (positions.empty()) return Bounds(transform()->Position(), {});
  Matrix4x4 m = transform()->LocalToWorldMatrix();
  auto world = [&](Vector3 p) { return useWorldSpace ? p : m.MultiplyPoint3x4(p); };
  Bounds b(world(positions.front()), {});
  for (const Vector3& p : positions) b.Encapsulate(world(p));
  float pad = widthMultiplier * 0.5f;
  // Points have no thickness, so the box grows by half the width multiplier on every side;
  // multiplier 2 adds 1 each way.
  b.extents += Vector3{pad, pad, pad};
  return b;
}

// The queue must hold a camera view, since it is dereferenced to turn the ribbon towards the
// camera.
void LineRenderer::Draw(DrawQueue& queue) {
  if (positions.size() < 2 || widthMultiplier <= 0) return;
  const CameraView& view = *queue.View();
  Matrix4x4 m = transform()->LocalToWorldMatrix();
  // Points in world space with their share of the length.
  struct Sample {
    Vector3 p;
    float t;
  };
  // Kept from line to line (drawing runs no other code meanwhile): a frame allocates nothing.
  static std::vector<Sample> pts, samples;
  static std::vector<float> breaks;
  static std::vector<WorldVertex> verts;
  static std::vector<int> tris;
  pts.clear();
  samples.clear();
  breaks.clear();
  verts.clear();
  tris.clear();
  float total = 0;
  for (size_t i = 0; i < positions.size(); ++i) {
    Vector3 p = useWorldSpace ? positions[i] : m.MultiplyPoint3x4(positions[i]);
    if (i > 0) total += Vector3::Distance(p, pts.back().p);
    pts.push_back({p, total});
  }
  // When all points coincide there is no length to divide by and no direction to widen along.
  if (total <= 0) return;
  for (Sample& s : pts) s.t /= total;
  // Extra samples where the gradient or the width changes slope, so that both stay exact.
  for (const auto& k : colorGradient.colorKeys) breaks.push_back(k.time);
  for (const auto& k : colorGradient.alphaKeys) breaks.push_back(k.time);
  for (const Vector2& k : widthCurve) breaks.push_back(k.x);

  // The three key lists are merged here; the walk below moves b only forward and needs them
  // ascending.
  std::sort(breaks.begin(), breaks.end());
  size_t b = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    if (i > 0) {
      while (b < breaks.size() && breaks[b] <= pts[i - 1].t) ++b;
      // Both comparisons are strict about the segment's ends: a break that falls on a point adds
      // nothing, and the division never sees a zero span. With points at 0 and 0.5, a break at
      // 0.25 gives f = 0.5, the middle of the segment.
      while (b < breaks.size() && breaks[b] < pts[i].t) {
        float f = (breaks[b] - pts[i - 1].t) / (pts[i].t - pts[i - 1].t);
        samples.push_back({pts[i - 1].p + (pts[i].p - pts[i - 1].p) * f, breaks[b]});
        ++b;
      }
    }
    samples.push_back(pts[i]);
  }

  Color tint = sharedMaterial ? sharedMaterial->color : Color::White();
  Vector2 offset = sharedMaterial ? sharedMaterial->mainTextureOffset : Vector2{};
  Vector2 tiling = sharedMaterial ? sharedMaterial->mainTextureScale : Vector2{1, 1};
  auto uv = [&](float u, float v) { return Vector2{u * tiling.x + offset.x, v * tiling.y + offset.y}; };

  for (size_t i = 0; i < samples.size(); ++i) {
    const Vector3& p = samples[i].p;
    // The direction runs from the previous sample to the next, so a corner is widened along the
    // average of its two sides; the first and last samples use their single neighbour.
    Vector3 dir = (samples[std::min(i + 1, samples.size() - 1)].p - samples[i > 0 ? i - 1 : 0].p).Normalized();
    // An orthographic camera looks along one direction everywhere, while in perspective it differs
    // from point to point.
    Vector3 toCamera = view.orthographic ? view.forward : (p - view.position).Normalized();
    Vector3 side = Vector3::Cross(toCamera, dir).Normalized();
    // A line running straight along the view direction makes the cross product zero; a
    // perpendicular in the XY plane stands in.
    if (side.SqrMagnitude() == 0) side = Vector3{-dir.y, dir.x, 0}.Normalized();
    float half = widthMultiplier * WidthAt(samples[i].t) * 0.5f;
    Color32 c = Color32::From(colorGradient.Evaluate(samples[i].t) * tint);
    verts.push_back({p + side * half, c, uv(samples[i].t, 1)});
    verts.push_back({p - side * half, c, uv(samples[i].t, 0)});
    if (i > 0) {
      int k = static_cast<int>(2 * i);
      // Vertices come in pairs, so sample i starts at 2i. For i = 1 this gives triangles 0, 2, 1
      // and 2, 3, 1, which share the edge 1-2.
      for (int index : {k - 2, k, k - 1, k, k + 1, k - 1}) tris.push_back(index);
    }
  }
  queue.BeginItem(MakeKey(queue, bounds().center), sharedMaterial ? sharedMaterial->mainTexture.get() : nullptr);
  queue.AddWorldTriangles(verts.data(), static_cast<int>(verts.size()), tris.data(), static_cast<int>(tris.size()));
}

}  // namespace Engine
