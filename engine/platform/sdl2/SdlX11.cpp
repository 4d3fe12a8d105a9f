// The X screen's density from its size in pixels and millimetres, which every X server states
// (SDL reads the outputs' sizes instead, which a virtual display does not have).
#include "SdlX11.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace Engine {

float X11ScreenDpi(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  Display* display = info.info.x11.display;
  const int screen = DefaultScreen(display);
  const int millimetres = DisplayWidthMM(display, screen);
  return millimetres > 0 ? static_cast<float>(DisplayWidth(display, screen)) * 25.4f /
                               static_cast<float>(millimetres)
                         : 0;
}

}  // namespace Engine
