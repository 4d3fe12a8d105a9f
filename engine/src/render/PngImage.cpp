// PNG checks and bilinear resampling of pictures from outside.
#include "engine/PngImage.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Checks a PNG's header before decoding it, and resizes pictures by blending neighbouring pixels.
// DecodePng reads the size straight from the bytes, so a picture over the limit is refused before
// the installed codec runs; each refusal returns nothing and leaves a reason through SetError,
// which accepts a null target. ResizeBilinear is independent of that path and works on any RGBA
// picture.
void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Bytes are widened before shifting, as a shift by 24 could reach the sign bit of an int. The
// bytes 0, 0, 1, 0 give 256.
std::uint32_t BigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

}  // namespace

std::optional<Image> DecodePng(const std::vector<std::uint8_t>& bytes, int maxSide,
                               std::string* error) {
  static constexpr std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Signature, then the IHDR chunk: length, type, width, height.
  if (bytes.size() < 24 || !std::equal(SIGNATURE, SIGNATURE + 8, bytes.begin()) ||
      !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) {
    SetError(error, "not a PNG picture");
    return std::nullopt;
  }
  const std::uint32_t width = BigEndian32(&bytes[16]);
  const std::uint32_t height = BigEndian32(&bytes[20]);
  // A limit below 1 counts as 1, which also keeps the cast from turning a negative into a huge
  // limit.
  const auto side = static_cast<std::uint32_t>(std::max(1, maxSide));
  if (width == 0 || height == 0 || width > side || height > side) {
    SetError(error, "PNG picture of " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels is outside 1 to " + std::to_string(side));
    return std::nullopt;
  }
  ImageCodec* codec = ImageCodec::Current();
  if (!codec) {
    SetError(error, "no picture codec installed");
    return std::nullopt;
  }
  std::optional<Image> image = codec->DecodeRaster(bytes);
  // The decoded size must match the header, or the limit checked above would not hold for the
  // result.
  if (!image || image->width != static_cast<int>(width) ||
      image->height != static_cast<int>(height)) {
    SetError(error, "PNG picture does not decode");
    return std::nullopt;
  }
  return image;
}

Image ResizeBilinear(const Image& image, int width, int height) {
  Image out;
  out.width = std::max(1, width);
  out.height = std::max(1, height);
  out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
  // An empty source gives a fully transparent picture of the requested size.
  if (image.width <= 0 || image.height <= 0) return out;
  const float sx = static_cast<float>(image.width) / out.width;
  const float sy = static_cast<float>(image.height) / out.height;
  auto at = [&image](int x, int y, int c) {
    return static_cast<float>(image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + c]);
  };
  for (int y = 0; y < out.height; ++y) {
    // Pixel centres map onto pixel centres, so a same-size resize copies the picture.
    const float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.f, static_cast<float>(image.height - 1));
    const int y0 = static_cast<int>(fy);
    // The last row has no successor and blends with itself.
    const int y1 = std::min(y0 + 1, image.height - 1);
    const float ty = fy - y0;
    for (int x = 0; x < out.width; ++x) {
      // Going from 2 pixels to 4, the positions are -0.25, 0.25, 0.75 and 1.25; the clamp turns
      // the outer two into 0 and 1, so no read leaves the row.
      const float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.f, static_cast<float>(image.width - 1));
      const int x0 = static_cast<int>(fx);
      const int x1 = std::min(x0 + 1, image.width - 1);
      const float tx = fx - x0;
      for (int c = 0; c < 4; ++c) {
        const float top = at(x0, y0, c) + (at(x1, y0, c) - at(x0, y0, c)) * tx;
        const float bottom = at(x0, y1, c) + (at(x1, y1, c) - at(x0, y1, c)) * tx;
        // Both weights lie in 0..1, so the blend stays between its four samples and fits a byte.
        out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4 + c] =
            static_cast<std::uint8_t>(std::lround(top + (bottom - top) * ty));
      }
    }
  }
  return out;
}

}  // namespace Engine
