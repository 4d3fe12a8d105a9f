// Interface pictures: the simple quad, the straight fills and the radial fill as a fan in the
// rectangle's normalised square, so corners are kept at every amount.
#include "engine/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/TypeRegistry.h"
#include "engine/UiDrawList.h"

namespace Engine::UI {

// Writes the geometry of a picture into a draw list. Populate fits the rectangle to the sprite's
// aspect if asked, picks a texture for the size in pixels, and emits one quad, or a triangle fan
// for a partial radial fill. Shapes are given in 0..1 coordinates that pos and tex map alike, so a
// partial fill cuts the picture instead of squeezing it.
ENGINE_REGISTER_COMPONENT(Image);

// Sprite pixels per canvas unit: 200 against a reference of 100 gives 2, so SetNativeSize makes a
// 64 pixel sprite 32 units wide.
float Image::PixelsPerUnit() const {
  float spritePpu = sprite ? sprite->pixelsPerUnit() : 100.f;
  float reference = 100;
  if (Canvas* c = GetCanvas()) reference = c->referencePixelsPerUnit;
  return reference > 0 ? spritePpu / reference : 1.f;
}

void Image::SetNativeSize() {
  RectTransform* rt = Rect();
  if (!rt || !sprite) return;
  float ppu = PixelsPerUnit();
  if (ppu <= 0) return;
  // The anchors are joined first, because the size delta is the full size only when they do not
  // stretch.
  rt->SetAnchorMax(rt->AnchorMin());
  rt->SetSizeDelta({sprite->rect().width / ppu, sprite->rect().height / ppu});
}

namespace {

// A point of the normalised square [-1, 1]² on its border at an angle (degrees).
Vector2 BorderPoint(float deg) {
  float r = deg * Mathf::Deg2Rad;
  Vector2 d{std::cos(r), std::sin(r)};
  // Dividing by the larger side moves the point from the unit circle out to the square: 45° gives
  // (0.71, 0.71) and so the corner (1, 1). That side is never zero for a unit vector.
  float m = std::max(std::fabs(d.x), std::fabs(d.y));
  return {d.x / m, d.y / m};
}

}  // namespace

void Image::Populate(UiDrawList& out) {
  RectTransform* rt = Rect();
  if (!rt) return;
  Engine::Rect r = rt->GetRect();
  Engine::Rect uv{0, 0, 1, 1};
  const Texture* texture = nullptr;
  if (sprite) {
    if (preserveAspect && sprite->rect().height > 0 && r.height > 0) {
      float aspect = sprite->rect().width / sprite->rect().height;
      // A square sprite in a 200x100 rectangle takes the first branch: the width becomes 100 and x
      // moves by 50 to stay centred.
      if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        r.x += (r.width - w) / 2;
        r.width = w;
      } else {
        float h = r.width / aspect;
        r.y += (r.height - h) / 2;
        r.height = h;
      }
    }
    // A size of 1 stands in for an empty one to keep the divisions valid. The ratios are screen
    // pixels per sprite pixel: 100 units at 2 pixels each over a 50 pixel sprite give 4.
    const float spriteWidth = sprite->rect().width > 0 ? sprite->rect().width : 1;
    const float spriteHeight = sprite->rect().height > 0 ? sprite->rect().height : 1;
    const Sprite::Drawn drawn = sprite->TextureForScale(r.width * out.pixelsPerUnit / spriteWidth,
                                                        r.height * out.pixelsPerUnit / spriteHeight);
    texture = drawn.texture;
    uv = drawn.uv;
  }
  Color c = DrawColor();
  // Normalised (0..1) rectangle coordinates to local position and texture coordinates.
  auto pos = [&](float u, float v) { return Vector3{r.x + u * r.width, r.y + v * r.height, 0}; };
  auto tex = [&](float u, float v) { return Vector2{uv.x + u * uv.width, uv.y + v * uv.height}; };
  auto quad = [&](float u0, float v0, float u1, float v1) {
    out.AddQuad(texture, {pos(u0, v0).x, pos(u0, v0).y}, {pos(u1, v1).x, pos(u1, v1).y}, tex(u0, v0),
                tex(u1, v1), c);
  };

  if (type == Type::Simple) {
    quad(0, 0, 1, 1);
    return;
  }
  float amount = Mathf::Clamp01(fillAmount);
  if (amount <= 0) return;
  if (fillMethod == FillMethod::Horizontal) {
    // Origin 1 fills from the far side, so 0.25 covers 0.75 to 1; other values fill from the near
    // side.
    if (fillOrigin == 1) quad(1 - amount, 0, 1, 1);
    else quad(0, 0, amount, 1);
    return;
  }
  if (fillMethod == FillMethod::Vertical) {
    if (fillOrigin == 1) quad(0, 1 - amount, 1, 1);
    else quad(0, 0, 1, amount);
    return;
  }
  if (amount >= 1) {
    quad(0, 0, 1, 1);
    return;
  }
  static constexpr float START[] = {-90, 0, 90, 180};  // Bottom, Right, Top, Left
  float start = START[Mathf::Clamp(fillOrigin, 0, 3)];
  float dir = fillClockwise ? -1.f : 1.f;
  float sweep = amount * 360.f;
  // Fan points: the start, every corner passed (four at most), the end.
  std::array<float, 8> angles{start};
  size_t angleCount = 1;
  for (float a = 0; a < sweep;) {
    // The next corner (45° + k·90°) after the current angle in the sweep direction.
    float current = start + dir * a;
    float next;
    // The small offset steps off a corner already reached; without it the step could be zero and
    // the loop would not end. Clockwise from 45° it gives -45°.
    if (dir < 0) next = std::floor((current - 45.f) / 90.f - 1e-4f) * 90.f + 45.f;
    else next = std::ceil((current - 45.f) / 90.f + 1e-4f) * 90.f + 45.f;
    float step = std::fabs(next - current);
    // The end is added after the loop, so a corner on or past it is left out. Half a clockwise
    // turn from the bottom gives -90, -135, -225 and -270.
    if (a + step >= sweep) break;
    a += step;
    angles[angleCount++] = start + dir * a;
  }
  angles[angleCount++] = start + dir * sweep;
  UiBatch& b = out.Batch(texture);
  // Indices count from the start of the batch, which may already hold vertices.
  int centre = static_cast<int>(b.vertices.size());
  b.vertices.push_back({pos(0.5f, 0.5f), tex(0.5f, 0.5f), c});
  for (size_t i = 0; i < angleCount; ++i) {
    Vector2 p = BorderPoint(angles[i]);
    float u = (p.x + 1) / 2, v = (p.y + 1) / 2;
    b.vertices.push_back({pos(u, v), tex(u, v), c});
  }
  // Each neighbouring pair of border points forms a triangle with the centre, so four points give
  // three triangles.
  for (size_t i = 0; i + 1 < angleCount; ++i) {
    int a = centre + 1 + static_cast<int>(i);
    b.indices.insert(b.indices.end(), {centre, a, a + 1});
  }
}

void Image::Reflect(Reflector& r) {
  Graphic::Reflect(r);
  r.Field("sprite", sprite);
  r.Field("type", type);
  r.Field("fillMethod", fillMethod);
  r.Field("fillAmount", fillAmount);
  r.Field("fillOrigin", fillOrigin);
  r.Field("fillClockwise", fillClockwise);
  r.Field("preserveAspect", preserveAspect);
}

}  // namespace Engine::UI
