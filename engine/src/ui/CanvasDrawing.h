// Canvas drawing through the frame renderer (a draw source started with the first canvas).
#pragma once

namespace Engine {
class Camera;
class Canvas;
namespace detail {
void EnsureCanvasDrawing();
// The camera a world canvas is drawn and picked through.
Camera* WorldCameraOf(const Canvas& canvas);
}  // namespace detail
}  // namespace Engine
