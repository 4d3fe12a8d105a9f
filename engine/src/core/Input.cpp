// Keyboard state, fed by the frame's platform events.
#include "engine/Input.h"

#include "RuntimeState.h"

namespace Engine {
namespace {
Runtime::State* S() { return detail::LiveState(); }
size_t I(Key k) { return static_cast<size_t>(k); }
}  // namespace

bool Input::GetKey(Key key) { return S() && key < Key::Count && S()->keyHeld[I(key)]; }
bool Input::GetKeyDown(Key key) {
  return S() && key < Key::Count && key != Key::Unknown && S()->keyDownFrame[I(key)] == S()->frameCount;
}
bool Input::GetKeyUp(Key key) {
  return S() && key < Key::Count && key != Key::Unknown && S()->keyUpFrame[I(key)] == S()->frameCount;
}

}  // namespace Engine
