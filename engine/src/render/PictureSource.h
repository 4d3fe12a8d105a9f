// A loaded picture's pixels (internal to the drawing code): its whole-picture texture and, for
// SVG, the document that each sprite's region is rasterised from at the size it is drawn at.
#pragma once

#include <memory>
#include <string>

#include "SvgDocument.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace Engine::detail {

// One region's rasterisation, kept by whoever draws the region (a sprite).
struct RegionRaster {
  std::shared_ptr<Texture> texture;
};

class PictureSource {
 public:
  std::string name;
  int width = 0, height = 0;                // the picture's own pixels
  std::shared_ptr<Texture> base;            // the whole picture at its own size, made on demand
  std::shared_ptr<const SvgDocument> svg;   // none for raster pictures
  bool halfResolution = false;

  // The texture for drawing `region` (the picture's pixels, from its top-left corner) with one
  // picture pixel covering `scaleX` × `scaleY` screen pixels. A vector picture's region is
  // rasterised once, at that size (halved at half resolution, never beyond the screen), and
  // again only when a later draw needs more detail; a raster picture gives `base`, which then
  // covers the whole picture rather than the region (`coversRegion` tells which).
  const Texture* RasterFor(Rect region, float scaleX, float scaleY, RegionRaster& raster,
                           bool& coversRegion) const;
  // A deferred texture of `region` rasterised at exactly pixelsWide × pixelsHigh.
  std::shared_ptr<Texture> Rasterise(Rect region, int pixelsWide, int pixelsHigh) const;
};

}  // namespace Engine::detail
