// A sprite: a rectangle of a picture with a pivot and a scale (pixels per world unit).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Bounds.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace Engine {

class Atlas;
namespace detail {
class PictureSource;  // a picture's file data and its rasterisations (engine/src/render)
struct RegionRaster;
}  // namespace detail

class Sprite {
 public:
  // A sprite over `rect` of a texture (pixels, origin at the texture's bottom-left corner).
  // `pivot` is normalised within the rect, (0, 0) bottom-left, (0.5, 0.5) centre.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                        std::string name = {});

  ~Sprite();
  const std::string& name() const { return name_; }
  // The whole picture at its own size (what its pixels are read from); made when first read.
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }
  // The pivot in pixels from the rect's bottom-left corner.
  Vector2 PivotPixels() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Local extent in world units around the pivot (z size 0).
  Bounds bounds() const;
  // The rect as fractions of the picture (0..1, y up): valid for every rasterisation.
  Rect UvRect() const { return uv_; }
  // What to draw the sprite with when one of its pixels covers `scaleX` × `scaleY` screen
  // pixels: a vector picture's rectangle rasterised at that size (once, and again only for a
  // larger one), with texture coordinates covering it; a raster picture's texture() and UvRect().
  struct Drawn {
    const Texture* texture = nullptr;
    Rect uv;
  };
  Drawn TextureForScale(float scaleX, float scaleY) const;

 private:
  friend class Atlas;
  Sprite() = default;
  std::string name_;
  std::shared_ptr<Texture> texture_;
  std::shared_ptr<detail::PictureSource> source_;  // none for sprites of a bare texture
  mutable std::unique_ptr<detail::RegionRaster> raster_;  // this sprite's own rasterisation
  Rect rect_;
  Rect uv_;
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100;
};

// Scene fields `std::shared_ptr<Sprite>` load by resource path ("Sprites/Note", or
// "Atlases/Notes#Note0" for one sprite of an atlas).
template <class T>
struct ResourceTraits;
template <>
struct ResourceTraits<Sprite> {
  static std::shared_ptr<Sprite> Load(std::string_view path);
};

}  // namespace Engine
