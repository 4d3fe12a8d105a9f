// Sprites: picture rectangles with pivot and scale, and vector rasterisations by size.
#include "engine/Sprite.h"

#include <cmath>

#include "PictureSource.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, std::string name) {
  std::shared_ptr<Sprite> s(new Sprite());
  float w = texture && texture->width() > 0 ? static_cast<float>(texture->width()) : 1.f;
  float h = texture && texture->height() > 0 ? static_cast<float>(texture->height()) : 1.f;
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->uv_ = {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
  s->pivot_ = pivot;
  s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
  s->name_ = name.empty() && s->texture_ ? s->texture_->name() : std::move(name);
  return s;
}

Bounds Sprite::bounds() const {
  float w = rect_.width / pixelsPerUnit_, h = rect_.height / pixelsPerUnit_;
  Vector3 lo{-pivot_.x * w, -pivot_.y * h, 0};
  return Bounds::FromMinMax(lo, lo + Vector3{w, h, 0});
}

const Texture* Sprite::TextureForScale(float screenScale) const {
  if (source_) return source_->ForScale(screenScale);
  return texture_.get();
}

namespace detail {

int PictureSource::BucketFor(float screenScale, bool halfResolution) {
  if (!(screenScale > 0)) screenScale = 1;
  int k = static_cast<int>(std::ceil(std::log2(screenScale) - 0.05f));
  k = std::clamp(k, -3, 3);
  if (halfResolution) k -= 1;
  return k;
}

const Texture* PictureSource::ForScale(float screenScale) {
  if (svg.empty() || !ImageCodec::Current()) return base.get();
  int k = BucketFor(screenScale, halfResolution);
  if (k == baseBucket) return base.get();
  auto it = buckets_.find(k);
  if (it != buckets_.end()) return it->second ? it->second.get() : base.get();
  float scale = std::ldexp(1.f, k);
  int w = std::max(1, static_cast<int>(std::lround(width * scale)));
  int h = std::max(1, static_cast<int>(std::lround(height * scale)));
  std::shared_ptr<Texture> made;
  if (w <= MAX_PICTURE_SIDE && h <= MAX_PICTURE_SIDE) {
    if (auto image = ImageCodec::Current()->DecodeSvg(svg, w, h)) {
      made = Texture::Create(image->width, image->height, std::move(image->rgba), name);
    }
  }
  buckets_[k] = made;  // a failed size is not retried every frame
  return made ? made.get() : base.get();
}

}  // namespace detail
}  // namespace Engine
