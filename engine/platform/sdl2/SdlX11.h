// What the X server tells of its screen, for the windows' platform code; kept apart because the
// X headers define names (None, Status, Bool) that clash with ours.
#pragma once

struct SDL_Window;

namespace Engine {

// The X screen's pixels per inch from its stated size; 0 when the window is not on X or the
// server states no size.
float X11ScreenDpi(SDL_Window* window);

}  // namespace Engine
