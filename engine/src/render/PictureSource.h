// A loaded picture's pixels: the main rasterisation and, for SVG, the document and the
// rasterisations made for larger or smaller on-screen sizes (internal to the drawing code).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Texture.h"

namespace Engine::detail {

class PictureSource {
 public:
  std::string name;
  int width = 0, height = 0;        // the picture's own pixels
  std::shared_ptr<Texture> base;    // drawn when no better size exists
  std::vector<std::uint8_t> svg;    // empty for raster pictures
  int baseBucket = 0;               // log2 of base's scale (−1 at half resolution)
  bool halfResolution = false;

  // The rasterisation for drawing at `screenScale` screen pixels per picture pixel.
  const Texture* ForScale(float screenScale);
  static int BucketFor(float screenScale, bool halfResolution);

 private:
  std::map<int, std::shared_ptr<Texture>> buckets_;
};

}  // namespace Engine::detail
