// Keyboard state of the current frame, and the platform event that feeds every kind of input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class Key : std::uint16_t {
  Unknown = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Escape, Space, Return, Backspace, Tab, Left, Right, Up, Down,
  Count
};

// One entry of the platform event queue. Pointer positions are in pixels with y up.
struct PlatformEvent {
  enum class Type { Quit, ApplicationPause, PointerDown, PointerMove, PointerUp, KeyDown, KeyUp,
                    Text, Resize };
  Type type = Type::Quit;
  int pointerId = 0;  // mouse 0, fingers from 1
  float x = 0, y = 0;
  Key key = Key::Unknown;
  bool paused = false;  // ApplicationPause
  int width = 0, height = 0;  // Resize
  std::string text;

  static PlatformEvent PointerDown(int id, float x, float y) { return Pointer(Type::PointerDown, id, x, y); }
  static PlatformEvent PointerMove(int id, float x, float y) { return Pointer(Type::PointerMove, id, x, y); }
  static PlatformEvent PointerUp(int id, float x, float y) { return Pointer(Type::PointerUp, id, x, y); }
  static PlatformEvent KeyDown(Key k) { PlatformEvent e; e.type = Type::KeyDown; e.key = k; return e; }
  static PlatformEvent KeyUp(Key k) { PlatformEvent e; e.type = Type::KeyUp; e.key = k; return e; }
  static PlatformEvent ApplicationPause(bool p) { PlatformEvent e; e.type = Type::ApplicationPause; e.paused = p; return e; }

 private:
  static PlatformEvent Pointer(Type t, int id, float x, float y) {
    PlatformEvent e;
    e.type = t;
    e.pointerId = id;
    e.x = x;
    e.y = y;
    return e;
  }
};

class Input {
 public:
  static bool GetKey(Key key);      // held
  static bool GetKeyDown(Key key);  // pressed this frame
  static bool GetKeyUp(Key key);    // released this frame (the back key is read this way)

  // Key names as settings and scripts write them: a letter or digit ("D", "d", "7"), or
  // Escape, Space, Return, Backspace, Tab, Left, Right, Up, Down. None for any other name.
  static std::optional<Key> KeyFromName(std::string_view name);
  static std::string KeyName(Key key);
};

}  // namespace Engine
