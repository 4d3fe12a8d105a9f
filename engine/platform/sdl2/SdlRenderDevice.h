// The SDL2 render devices: a window with an SDL_Renderer (portrait 540×960 by default,
// resizable, high-DPI aware), or an offscreen software renderer on an SDL_Surface that needs
// no display. Both draw textured triangles with SDL_RenderGeometry. The offscreen device blits
// upright textured rectangles, fills colour-only triangles and clears straight into its surface
// (SDL's software paths cost ~15 ns a pixel with tint and blending), with the same "over"
// blending; texels are sampled nearest there.
#pragma once

#include <memory>
#include <string>

#include "engine/RenderDevice.h"

namespace Engine {

class SdlPlatform;

struct WindowConfig {
  std::string title = "Guitar Game";
  int width = 540, height = 960;  // window size in screen points
  bool resizable = true;
  bool highDpi = true;
  bool vsync = false;             // the frame loop paces itself
  bool software = false;          // force SDL's software renderer in the window
};

// The size, keeping its shape, that fits `width` × `height` into a room (no larger than asked).
struct WindowSize {
  int width = 0, height = 0;
};
WindowSize FitWindow(int width, int height, int roomWidth, int roomHeight);

// A window and its renderer, no larger than the first display's room for windows (it keeps its
// shape); none (logged) when no display can be opened. With a platform,
// resizing the window pushes a Resize event (drawable pixels) and keeps the platform's view
// size and pointer scale in step, so pointer positions stay in drawable pixels, y up.
std::unique_ptr<RenderDevice> CreateSdlWindowDevice(const WindowConfig& config,
                                                    SdlPlatform* platform = nullptr);
// Asks the window of a window device for a new size (screen points) and waits up to a second
// for the system to apply it; false for other devices or when it did not happen. For tests and
// tools: players resize with the mouse.
bool ResizeSdlWindow(RenderDevice& device, int width, int height);
// An offscreen software surface of that size; works without any display.
std::unique_ptr<RenderDevice> CreateSdlOffscreenDevice(int width, int height);

}  // namespace Engine
