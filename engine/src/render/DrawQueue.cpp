// Draw items and the projection of world geometry: near-plane clipping and subdivision of
// triangles whose depth varies, so that affine texture mapping stays close to perspective.
#include "engine/DrawQueue.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Collects draw items whose vertices and indices lie in shared arrays, and projects world geometry
// into them. Reset comes first; after that BeginItem opens an item and the Add methods append to
// the latest one. World quads facing the camera are projected directly, while other world geometry
// goes through EmitClipped, which culls, clips at the near plane, subdivides and ends in AddVertex
// and AddTriangle.
constexpr int MAX_SUBDIVISION = 4;
constexpr float DEPTH_RATIO_LIMIT = 1.03f;  // w spread under which affine mapping is exact enough
// Triangles no larger than this on screen are not split, since the warp would hardly show.
constexpr float MIN_SUBDIVIDE_PIXELS = 12.f;
}  // namespace

// A vertex before the division by w. Position, colour and UV are linear in this space, so
// interpolating here gives perspective-correct values at new points.
struct DrawQueue::ClipVertex {
  Vector4 clip;
  float r, g, b, a;
  Vector2 uv;

  static ClipVertex Lerp(const ClipVertex& p, const ClipVertex& q, float t) {
    auto l = [t](float x, float y) { return x + (y - x) * t; };
    return {{l(p.clip.x, q.clip.x), l(p.clip.y, q.clip.y), l(p.clip.z, q.clip.z), l(p.clip.w, q.clip.w)},
            l(p.r, q.r), l(p.g, q.g), l(p.b, q.b), l(p.a, q.a),
            {l(p.uv.x, q.uv.x), l(p.uv.y, q.uv.y)}};
  }
};

// The view is kept as a pointer and must outlive its use by the queue. With a null view the world
// methods add nothing, while screen vertices still work.
void DrawQueue::Reset(const CameraView* view, int targetWidth, int targetHeight) {
  view_ = view;
  targetWidth_ = targetWidth;
  targetHeight_ = targetHeight;
  items_.clear();
  vertices_.clear();
  indices_.clear();
}

void DrawQueue::BeginItem(SortKey key, const Texture* texture, std::optional<Rect> clip) {
  Item item;
  item.key = key;
  item.texture = texture;
  item.clip = clip;
  item.sequence = static_cast<std::uint32_t>(items_.size());
  // Marks where the item's range starts. Additions go only to the last item, so each range stays
  // contiguous and is finished once the next item begins.
  item.firstVertex = static_cast<std::uint32_t>(vertices_.size());
  item.firstIndex = static_cast<std::uint32_t>(indices_.size());
  items_.push_back(item);
}

int DrawQueue::ItemVertexCount() const { return items_.empty() ? 0 : static_cast<int>(items_.back().vertexCount); }

// Returns the index within the current item, not within the whole array; AddTriangle expects these
// item-local numbers. An item is opened if there is none.
int DrawQueue::AddVertex(const DrawVertex& v) {
  if (items_.empty()) BeginItem({}, nullptr);
  vertices_.push_back(v);
  return static_cast<int>(items_.back().vertexCount++);
}

void DrawQueue::AddTriangle(int a, int b, int c) {
  if (items_.empty()) return;
  Item& item = items_.back();
  int n = static_cast<int>(item.vertexCount);
  // An index outside the current item drops the whole triangle, so indexCount stays a multiple of
  // 3.
  if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) return;
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
  item.indexCount += 3;
}

void DrawQueue::AddQuad(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const DrawVertex& d) {
  int i = AddVertex(a);
  AddVertex(b);
  AddVertex(c);
  AddVertex(d);
  AddTriangle(i, i + 1, i + 2);
  AddTriangle(i, i + 2, i + 3);
}

void DrawQueue::AddWorldQuad(const WorldVertex& a, const WorldVertex& b, const WorldVertex& c,
                             const WorldVertex& d) {
  if (!view_) return;
  // Quads facing the camera (every sprite of an orthographic camera) keep their four corners.
  const WorldVertex* src[4] = {&a, &b, &c, &d};
  Vector4 clip[4];
  float wMin = INFINITY, wMax = 0;
  bool inFront = true;
  for (int i = 0; i < 4; ++i) {
    clip[i] = view_->viewProjection * Vector4{src[i]->position.x, src[i]->position.y, src[i]->position.z, 1};
    // Tests w and the near plane only; a corner that fails sends the quad to the clipping path.
    inFront = inFront && clip[i].w > 1e-6f && clip[i].z >= -clip[i].w;
    wMin = std::min(wMin, clip[i].w);
    wMax = std::max(wMax, clip[i].w);
  }
  // Nearly equal w means affine mapping is exact enough: corners from w 10 to 10.005 still pass.
  // Orthographic corners share one w, so they pass whenever they are in front.
  if (inFront && wMax <= wMin * 1.0005f) {
    DrawVertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {view_->ClipToScreen(clip[i]), src[i]->color, src[i]->uv};
    AddQuad(v[0], v[1], v[2], v[3]);
    return;
  }
  WorldVertex verts[4] = {a, b, c, d};
  // Both triangles share the diagonal from corner 0 to corner 2, as in AddQuad.
  const int tris[6] = {0, 1, 2, 0, 2, 3};
  AddWorldTriangles(verts, 4, tris, 6);
}

void DrawQueue::AddWorldTriangles(const WorldVertex* vertices, int vertexCount, const int* indices,
                                  int indexCount) {
  if (!view_ || !vertices || !indices) return;
  if (items_.empty()) BeginItem({}, nullptr);
  auto make = [this](const WorldVertex& w) {
    ClipVertex c;
    c.clip = view_->viewProjection * Vector4{w.position.x, w.position.y, w.position.z, 1};
    c.r = w.color.r;
    c.g = w.color.g;
    c.b = w.color.b;
    c.a = w.color.a;
    c.uv = w.uv;
    return c;
  };
  // One or two leftover indices at the end are ignored, and a triangle with a bad index is skipped
  // without stopping the rest.
  for (int i = 0; i + 2 < indexCount; i += 3) {
    int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
    EmitClipped(make(vertices[a]), make(vertices[b]), make(vertices[c]), 0);
  }
}

// Either drops the triangle, replaces it with smaller ones through recursion, or emits it. Callers
// must have checked view_.
void DrawQueue::EmitClipped(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, int depth) {
  const ClipVertex* v[3] = {&a, &b, &c};
  // Outside one frustum side entirely: nothing to draw.
  auto allOut = [&v](auto f) { return f(*v[0]) && f(*v[1]) && f(*v[2]); };
  if (allOut([](const ClipVertex& p) { return p.clip.x > p.clip.w; }) ||
      allOut([](const ClipVertex& p) { return p.clip.x < -p.clip.w; }) ||
      allOut([](const ClipVertex& p) { return p.clip.y > p.clip.w; }) ||
      allOut([](const ClipVertex& p) { return p.clip.y < -p.clip.w; }) ||
      allOut([](const ClipVertex& p) { return p.clip.z > p.clip.w; })) {
    return;
  }
  // The near plane (z = -w): clip, then draw the pieces.
  auto dist = [](const ClipVertex& p) { return p.clip.z + p.clip.w; };
  int inside = 0;
  for (const ClipVertex* p : v) inside += dist(*p) >= 0 ? 1 : 0;
  if (inside == 0) return;
  if (inside < 3) {
    ClipVertex poly[4];
    int n = 0;
    for (int i = 0; i < 3; ++i) {
      const ClipVertex& p = *v[i];
      const ClipVertex& q = *v[(i + 1) % 3];
      float dp = dist(p), dq = dist(q);
      if (dp >= 0) poly[n++] = p;
      // The edge crosses the plane where the distance is 0: with 3 at p and -1 at q, t = 3 / (3 +
      // 1) = 0.75. The signs differ here, so the divisor is never 0.
      if ((dp >= 0) != (dq >= 0)) poly[n++] = ClipVertex::Lerp(p, q, dp / (dp - dq));
    }
    // One corner inside leaves a triangle, two leave a quad, which the fan splits in two. Clipping
    // does not use up a subdivision level.
    for (int i = 1; i + 1 < n; ++i) EmitClipped(poly[0], poly[i], poly[i + 1], depth);
    return;
  }
  // Perspective: split while the depth spread would warp the texture visibly.
  float wMin = std::min({a.clip.w, b.clip.w, c.clip.w});
  float wMax = std::max({a.clip.w, b.clip.w, c.clip.w});
  Vector2 sa = view_->ClipToScreen(a.clip), sb = view_->ClipToScreen(b.clip), sc = view_->ClipToScreen(c.clip);
  // With w from 10 to 10.4 the limit is 10.3, so the triangle is split. The ratio means nothing
  // unless w is positive.
  if (depth < MAX_SUBDIVISION && wMin > 0 && wMax > wMin * DEPTH_RATIO_LIMIT) {
    float extent = std::max({std::fabs(sa.x - sb.x), std::fabs(sa.y - sb.y), std::fabs(sb.x - sc.x),
                             std::fabs(sb.y - sc.y), std::fabs(sc.x - sa.x), std::fabs(sc.y - sa.y)});
    if (extent > MIN_SUBDIVIDE_PIXELS) {
      // Cutting at the edge midpoints makes four triangles with the original winding. Four levels
      // allow at most 4^4 = 256 pieces per triangle entering here.
      ClipVertex ab = ClipVertex::Lerp(a, b, 0.5f), bc = ClipVertex::Lerp(b, c, 0.5f),
                 ca = ClipVertex::Lerp(c, a, 0.5f);
      EmitClipped(a, ab, ca, depth + 1);
      EmitClipped(ab, b, bc, depth + 1);
      EmitClipped(ca, bc, c, depth + 1);
      EmitClipped(ab, bc, ca, depth + 1);
      return;
    }
  }
  auto color = [](const ClipVertex& p) {
    // Colours stay floats through all interpolation and are rounded and clamped to a byte only
    // here, so splitting adds no rounding steps.
    auto q = [](float x) { return static_cast<std::uint8_t>(std::clamp(std::lround(x), 0L, 255L)); };
    return Color32{q(p.r), q(p.g), q(p.b), q(p.a)};
  };
  int i = AddVertex({sa, color(a), a.uv});
  AddVertex({sb, color(b), b.uv});
  AddVertex({sc, color(c), c.uv});
  AddTriangle(i, i + 1, i + 2);
}

}  // namespace Engine
