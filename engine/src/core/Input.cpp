// Keyboard state, fed by the frame's platform events.
#include "engine/Input.h"

#include "RuntimeState.h"

namespace Engine {
namespace {
Runtime::State* S() { return detail::LiveState(); }
size_t I(Key k) { return static_cast<size_t>(k); }

constexpr std::string_view NAMED[] = {"Escape", "Space", "Return", "Backspace", "Tab",
                                      "Left",   "Right", "Up",     "Down"};
}  // namespace

bool Input::GetKey(Key key) { return S() && key < Key::Count && S()->keyHeld[I(key)]; }
bool Input::GetKeyDown(Key key) {
  return S() && key < Key::Count && key != Key::Unknown && S()->keyDownFrame[I(key)] == S()->frameCount;
}
bool Input::GetKeyUp(Key key) {
  return S() && key < Key::Count && key != Key::Unknown && S()->keyUpFrame[I(key)] == S()->frameCount;
}

std::optional<Key> KeyFromName(std::string_view name) {
  if (name.size() == 1) {
    char c = name[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
    if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0'));
    return std::nullopt;
  }
  for (size_t i = 0; i < std::size(NAMED); ++i) {
    if (NAMED[i] == name) return static_cast<Key>(static_cast<int>(Key::Escape) + static_cast<int>(i));
  }
  return std::nullopt;
}

std::string KeyName(Key key) {
  int k = static_cast<int>(key);
  if (key >= Key::A && key <= Key::Z) return std::string(1, static_cast<char>('A' + k - static_cast<int>(Key::A)));
  if (key >= Key::Digit0 && key <= Key::Digit9)
    return std::string(1, static_cast<char>('0' + k - static_cast<int>(Key::Digit0)));
  if (key >= Key::Escape && key <= Key::Down) return std::string(NAMED[k - static_cast<int>(Key::Escape)]);
  return "Unknown";
}

}  // namespace Engine
