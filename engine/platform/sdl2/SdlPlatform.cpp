// SDL2 platform: real clock, window events, per-user data folder.
#include "SdlPlatform.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/Log.h"

namespace Engine {
namespace {

// Bridges SDL to the engine's platform interface. The constructor starts only SDL's events and
// timer, and the other methods rely on that start. PollEvents drains SDL's queue and turns each
// event it knows into a PlatformEvent, passing keys through MapKey and flipping pointer positions
// to y-up. For that it uses the view size and pointer scale, which must be kept current from
// outside through the setters. SdlDisplayAvailable stands apart and probes the video driver
// without needing a platform object.
Key MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
  switch (k) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Escape;  // the back key of phones
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default: return Key::Unknown;
  }
}

}  // namespace

bool SdlDisplayAvailable() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // A driver forced through the environment settles the answer before any video start-up is tried.
  if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy")) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // Without a display SDL falls back to its offscreen driver, which shows nothing to anyone.
  const char* current = SDL_GetCurrentVideoDriver();
  bool ok = SDL_GetNumVideoDisplays() > 0 && current && std::string(current) != "offscreen" &&
            std::string(current) != "dummy";
  // Balances the SDL_InitSubSystem above. The driver name belongs to SDL, so it is compared before
  // this call.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}

SdlPlatform::SdlPlatform() {
  // Stops SDL from turning touches into mouse events and mouse events into touches. Otherwise one
  // press could arrive as two pointers.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    Log::Error(std::string("SDL could not start: ") + SDL_GetError());
    return;
  }
  // The counter's frequency is fixed while the program runs, so one read serves every Now().
  frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
  ok_ = true;
}

SdlPlatform::~SdlPlatform() {
  // SDL_Quit shuts down every subsystem whatever its count, so a window device destroyed later
  // finds video already gone.
  if (ok_) SDL_Quit();
}

double SdlPlatform::Now() { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency_; }

void SdlPlatform::SleepUntil(double time) {
  double wait = time - Now();
  // Sleeps coarsely, then spins for the remainder, because SDL_Delay may overshoot. A wait of
  // 0.0165 s becomes SDL_Delay(15), and the loop covers the last 1.5 ms or so.
  if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000));
  while (Now() < time) {
  }
}

void SdlPlatform::PollEvents(std::vector<PlatformEvent>& out) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: out.push_back(PlatformEvent{}); break;
      case SDL_APP_WILLENTERBACKGROUND: out.push_back(PlatformEvent::ApplicationPause(true)); break;
      case SDL_APP_DIDENTERFOREGROUND: out.push_back(PlatformEvent::ApplicationPause(false)); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) out.push_back(PlatformEvent::ApplicationPause(true));
        else if (e.window.event == SDL_WINDOWEVENT_RESTORED) out.push_back(PlatformEvent::ApplicationPause(false));
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.push_back(PlatformEvent::ApplicationFocus(true));
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.push_back(PlatformEvent::ApplicationFocus(false));
        break;
      case SDL_MOUSEBUTTONDOWN:
        // The mouse is pointer 0. With a scale of 2 and a view height of 960, a click at y = 100
        // becomes 960 - 200 = 760.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          out.push_back(PlatformEvent::PointerDown(0, e.button.x * pointerScale_,
                                                   viewHeight_ - e.button.y * pointerScale_));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          out.push_back(PlatformEvent::PointerUp(0, e.button.x * pointerScale_,
                                                 viewHeight_ - e.button.y * pointerScale_));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          out.push_back(PlatformEvent::PointerMove(0, e.motion.x * pointerScale_,
                                                   viewHeight_ - e.motion.y * pointerScale_));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        // The added 1 keeps fingers with non-negative ids clear of the mouse's pointer 0.
        int id = static_cast<int>(e.tfinger.fingerId % 1000000) + 1;
        // Finger positions arrive normalised to 0..1, so they take the view size and not
        // pointerScale_. With a height of 960, y = 0.25 becomes 720.
        float x = e.tfinger.x * viewWidth_;
        float y = (1.f - e.tfinger.y) * viewHeight_;
        if (e.type == SDL_FINGERDOWN) out.push_back(PlatformEvent::PointerDown(id, x, y));
        else if (e.type == SDL_FINGERUP) out.push_back(PlatformEvent::PointerUp(id, x, y));
        else out.push_back(PlatformEvent::PointerMove(id, x, y));
        break;
      }
      case SDL_KEYDOWN:
        // Auto-repeat is dropped, so a held key gives one KeyDown until it is released.
        if (!e.key.repeat) out.push_back(PlatformEvent::KeyDown(MapKey(e.key.keysym.sym)));
        break;
      case SDL_KEYUP: out.push_back(PlatformEvent::KeyUp(MapKey(e.key.keysym.sym))); break;
      case SDL_TEXTINPUT: {
        PlatformEvent t;
        t.type = PlatformEvent::Type::Text;
        t.text = e.text.text;
        out.push_back(std::move(t));
        break;
      }
      default: break;
    }
  }
}

std::string SdlPlatform::UserDataFolder() {
  char* path = SDL_GetPrefPath("Zorvan", "GuitarGame");
  if (!path) return {};
  // SDL allocated the path, so it is copied before SDL_free. A failure gives an empty string.
  std::string folder = path;
  SDL_free(path);
  return folder;
}

bool SdlPlatform::OpenURL(const std::string& url) {
  // SDL hands the address to the desktop's opener as one argument, without a shell.
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Error(std::string("OpenURL failed: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace Engine
