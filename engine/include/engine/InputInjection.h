// Input for tests and autoplay: pointer, key, text and pause events pushed into the platform
// event queue exactly as the platform would push them. Nothing here calls a handler.
#pragma once

#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"

namespace Engine {

class InputInjection {
 public:
  // Taken at the next frame's event phase. Positions are pixels, y up.
  static void PointerDown(int pointerId, Vector2 position);
  static void PointerMove(int pointerId, Vector2 position);
  static void PointerUp(int pointerId, Vector2 position);

  // Down at the point now, up one frame later (so the press is seen for one frame).
  static void TapAt(Vector2 position, int pointerId = 1);
  // A tap at the object's projected centre; false (and nothing pushed) when it has none.
  static bool Tap(const GameObject* object, int pointerId = 1);
  // Where an object appears on the screen: the centre of its layout rectangle, of its 2D box,
  // or its position, through its canvas or the camera that shows it.
  static std::optional<Vector2> ScreenCenterOf(const GameObject* object);

  // Down at `from` now, then one move a frame along the straight line, reaching `to` after
  // `seconds` of unscaled time, where the pointer goes up.
  static void Swipe(Vector2 from, Vector2 to, float seconds, int pointerId = 1);

  static void KeyDown(Key key);
  static void KeyUp(Key key);
  // Down now, up one frame later.
  static void KeyPress(Key key);
  // The back key (Escape): released one frame after it is pressed.
  static void BackKey() { KeyPress(Key::Escape); }
  static void Text(const std::string& text);
  static void ApplicationPause(bool paused);
  static void ApplicationFocus(bool focused);

  // No delayed releases or swipe moves are waiting.
  static bool Idle();
};

}  // namespace Engine
