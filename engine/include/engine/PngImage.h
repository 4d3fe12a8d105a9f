// Downloaded pictures: PNG bytes checked before they are decoded, and resized to the size shown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ImageCodec.h"

namespace Engine {

// Pictures that come from the network are icons and buttons: larger ones are refused.
inline constexpr int MAX_DOWNLOADED_PICTURE_SIDE = 2048;

// The picture, or none with the reason in `error`: bytes without a PNG signature and header
// (an error page, any other format), a side of 0 or above `maxSide`, or data that does not decode.
std::optional<Image> DecodePng(const std::vector<std::uint8_t>& bytes,
                               int maxSide = MAX_DOWNLOADED_PICTURE_SIDE,
                               std::string* error = nullptr);

// The picture resampled bilinearly to width × height (both at least 1).
Image ResizeBilinear(const Image& image, int width, int height);

}  // namespace Engine
