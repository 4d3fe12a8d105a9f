// Picture decoding and encoding: PNG and SVG bytes to RGBA pixels, RGBA pixels to PNG files.
// The engine has no image library of its own; the SDL2 platform installs one at start-up
// (static registration in engine_sdl2), and tests may install their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top, 4 bytes a pixel, not premultiplied
};

class ImageCodec {
 public:
  virtual ~ImageCodec() = default;
  // PNG (or any raster format the codec knows); none when the bytes do not decode.
  virtual std::optional<Image> DecodeRaster(const std::vector<std::uint8_t>& bytes) = 0;
  // An SVG document rasterised to fit width × height pixels (its proportions kept, so one side
  // may come out smaller). Both must be at least 1: a document is never rasterised at a size it
  // chose itself.
  virtual std::optional<Image> DecodeSvg(const std::vector<std::uint8_t>& bytes, int width,
                                         int height) = 0;
  virtual bool WritePng(const Image& image, const std::string& file) = 0;

  // The installed codec; none until a platform installs one.
  static ImageCodec* Current();
  static void Install(ImageCodec* codec);
};

// Bounds on pictures we accept from files: larger ones are refused as broken.
inline constexpr int MAX_PICTURE_SIDE = 8192;

}  // namespace Engine
