// Pictures of the current frame: draws the scenes as they stand and writes a PNG file.
#pragma once

#include <optional>
#include <string>

#include "engine/ImageCodec.h"

namespace Engine {

class Screenshot {
 public:
  // Draws the current state through the installed device and reads it back; none (logged)
  // without a device.
  static std::optional<Image> CaptureImage();
  // CaptureImage written as PNG; false (logged) when there is no device or the file cannot
  // be written.
  static bool Capture(const std::string& file);
};

}  // namespace Engine
