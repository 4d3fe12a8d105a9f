// Sprites: picture rectangles with pivot and scale, drawn from their picture's rasterisations.
#include "engine/Sprite.h"

#include "PictureSource.h"

namespace Engine {

// Describes a rectangle of a picture and picks the texture to draw it with. Create fixes the
// texture coordinates from the texture's size, and TextureForScale either returns them unchanged
// or, when the sprite has a picture source, asks that for a raster fitting the drawn scale.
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
  // Reads texture_ because the parameter has been moved from by now.
  s->name_ = name.empty() && s->texture_ ? s->texture_->name() : std::move(name);
  return s;
}

Bounds Sprite::bounds() const {
  float w = rect_.width / pixelsPerUnit_, h = rect_.height / pixelsPerUnit_;
  // The pivot is a fraction of the size: 0.5 on a 2-unit width puts the left edge at -1.
  Vector3 lo{-pivot_.x * w, -pivot_.y * h, 0};
  return Bounds::FromMinMax(lo, lo + Vector3{w, h, 0});
}

Sprite::~Sprite() = default;

// Sprite rectangles count y from the bottom, the source from the top: in a picture 100 high, y 10
// with height 20 becomes 70. The raster is kept between calls so later draws can reuse it.
Sprite::Drawn Sprite::TextureForScale(float scaleX, float scaleY) const {
  if (!source_) return {texture_.get(), uv_};
  if (!raster_) raster_ = std::make_unique<detail::RegionRaster>();
  // The region as authored: from the picture's top-left corner.
  const Rect region{rect_.x, static_cast<float>(source_->height) - rect_.y - rect_.height, rect_.width, rect_.height};
  bool coversRegion = false;
  const Texture* t = source_->RasterFor(region, scaleX, scaleY, *raster_, coversRegion);
  // A texture made for this region alone is used whole.
  return {t, coversRegion ? Rect{0, 0, 1, 1} : uv_};
}

}  // namespace Engine
