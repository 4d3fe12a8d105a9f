// Sprite renderer: the sprite's rectangle around its pivot, through the object's transform.
#include "engine/SpriteRenderer.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer);

namespace {
// Local corners in world units: bottom-left, bottom-right, top-right, top-left. `extent` is the
// area drawn, in world units.
void LocalCorners(const Engine::Sprite& s, Vector2 extent, bool flipX, bool flipY, Vector3 out[4]) {
  Vector3 lo{-s.pivot().x * extent.x, -s.pivot().y * extent.y, 0};
  Vector3 hi = lo + Vector3{extent.x, extent.y, 0};
  float x0 = lo.x, x1 = hi.x, y0 = lo.y, y1 = hi.y;
  // Mirrored about the pivot; corners stay in left-to-right, bottom-to-top order.
  if (flipX) std::tie(x0, x1) = std::pair(-x1, -x0);
  if (flipY) std::tie(y0, y1) = std::pair(-y1, -y0);
  out[0] = {x0, y0, 0};
  out[1] = {x1, y0, 0};
  out[2] = {x1, y1, 0};
  out[3] = {x0, y1, 0};
}
}  // namespace

void SpriteRenderer::Reflect(Reflector& r) {
  Renderer::Reflect(r);
  r.Field("sprite", sprite);
  r.Field("color", color);
  r.Field("flipX", flipX);
  r.Field("flipY", flipY);
  r.Field("drawMode", drawMode);
  r.Field("size", size);
}

Vector2 SpriteRenderer::Extent() const {
  const Vector2 own{sprite->rect().width / sprite->pixelsPerUnit(), sprite->rect().height / sprite->pixelsPerUnit()};
  return drawMode == DrawMode::Tiled ? size : own;
}

Bounds SpriteRenderer::bounds() const {
  Vector3 origin = transform()->Position();
  if (!sprite) return Bounds(origin, {});
  Vector3 c[4];
  LocalCorners(*sprite, Extent(), flipX, flipY, c);
  Matrix4x4 m = transform()->LocalToWorldMatrix();
  Bounds b(m.MultiplyPoint3x4(c[0]), {});
  for (int i = 1; i < 4; ++i) b.Encapsulate(m.MultiplyPoint3x4(c[i]));
  return b;
}

void SpriteRenderer::Draw(DrawQueue& queue) {
  if (!sprite || color.a <= 0.f) return;
  const Vector2 extent = Extent();
  Vector3 c[4];
  LocalCorners(*sprite, extent, flipX, flipY, c);
  Matrix4x4 m = transform()->LocalToWorldMatrix();
  for (Vector3& p : c) p = m.MultiplyPoint3x4(p);
  const Texture* texture = sprite->texture().get();
  Rect uv = sprite->UvRect();
  // How many times the sprite repeats each way (once unless tiled).
  Vector2 repeats{1, 1};
  if (drawMode == DrawMode::Tiled) {
    const float ppu = sprite->pixelsPerUnit();
    repeats = {sprite->rect().width > 0 ? extent.x * ppu / sprite->rect().width : 0,
               sprite->rect().height > 0 ? extent.y * ppu / sprite->rect().height : 0};
  }
  if (sprite->rect().height > 0 && sprite->rect().width > 0 && repeats.x > 0 && repeats.y > 0) {
    const CameraView& view = *queue.View();
    Vector3 s0 = view.WorldToScreen(c[0]), s3 = view.WorldToScreen(c[3]), s1 = view.WorldToScreen(c[1]);
    // Screen pixels per picture pixel along the sprite's own width and height: a stretched
    // sprite is rasterised stretched, not at its larger scale both ways.
    const Sprite::Drawn drawn =
        sprite->TextureForScale((Vector2(s1) - Vector2(s0)).Magnitude() / (sprite->rect().width * repeats.x),
                                (Vector2(s3) - Vector2(s0)).Magnitude() / (sprite->rect().height * repeats.y));
    texture = drawn.texture;
    uv = drawn.uv;
  }
  // Texture coordinates past 1 repeat the texture (the frame renderer cuts the quad at each
  // repetition); a tiled sprite always fills its texture, so its rectangle is 0..1.
  float u0 = uv.x, u1 = uv.x + uv.width * repeats.x, v0 = uv.y, v1 = uv.y + uv.height * repeats.y;
  // Flipping mirrors the corners, so the texture corners follow them.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  Color32 col = Color32::From(color);
  queue.BeginItem(MakeKey(queue, transform()->Position()), texture);
  queue.AddWorldQuad({c[0], col, {u0, v0}}, {c[1], col, {u1, v0}}, {c[2], col, {u1, v1}},
                     {c[3], col, {u0, v1}});
}

}  // namespace Engine
