// The drawing service of the runtime: the installed render device, the draw sources, and the
// frame renderer that the Render phase runs.
#pragma once

#include <memory>

#include "engine/Renderer.h"
#include "engine/RenderDevice.h"

namespace Engine {

class Graphics {
 public:
  // Installs the device the Render phase draws with (none: nothing is drawn, which is how
  // plain headless tests run). The device lives until replaced or the runtime ends.
  static void SetDevice(std::unique_ptr<RenderDevice> device);
  static RenderDevice* Device();
  // The drawing surface: the device output, else the screen size.
  static int TargetWidth();
  static int TargetHeight();

  // Draws every camera and the overlay now; the Render phase calls it each frame.
  static void RenderFrame(bool present = true);

  static void AddSource(DrawSource* source);
  static void RemoveSource(DrawSource* source);

  struct FrameStats {
    int cameras = 0, items = 0, batches = 0, triangles = 0;
  };
  static FrameStats LastFrameStats();
};

}  // namespace Engine
