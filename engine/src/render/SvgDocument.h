// An SVG picture's text with the size it declares, read from its own attributes (nothing is
// rasterised to learn it), and the same document re-framed to show one region of the picture
// at a chosen pixel size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace Engine::detail {

class SvgDocument {
 public:
  enum class Refusal { NotSvg, NoSize, TooLarge };
  // The document, or why it cannot be used: not a well-formed SVG document, no size it
  // declares (width and height, one of them and the viewBox's proportions, or the viewBox), or
  // a side over MAX_PICTURE_SIDE.
  static std::optional<SvgDocument> Read(const std::vector<std::uint8_t>& bytes, Refusal& refusal);

  // The declared size, in pixels.
  double Width() const { return width_; }
  double Height() const { return height_; }

  // The document drawing `region` (in the picture's pixels, from its top-left corner) over
  // exactly `width` × `height` pixels, stretched if the proportions differ.
  std::vector<std::uint8_t> Region(Rect region, int width, int height) const;

 private:
  std::vector<std::uint8_t> bytes_;
  double width_ = 0, height_ = 0;
  // The user space shown over the declared size: origin, scale and offset per axis.
  double viewX_ = 0, viewY_ = 0, scaleX_ = 1, scaleY_ = 1, offsetX_ = 0, offsetY_ = 0;
};

}  // namespace Engine::detail
