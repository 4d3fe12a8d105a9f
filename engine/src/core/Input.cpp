// Keyboard state, fed by the frame's platform events.
#include "engine/Input.h"

#include "RuntimeState.h"

namespace Engine {
namespace {
// Answers key queries from the runtime's keyboard arrays and converts between keys and their
// names. A press or release is stored as the number of its frame, so GetKeyDown and GetKeyUp
// compare that with frameCount and need no reset between frames. Without a live state the queries
// return false.
Runtime::State* S() { return detail::LiveState(); }
size_t I(Key k) { return static_cast<size_t>(k); }

// The order must match the Key values from Escape to Down, since both conversions use the index as
// an offset: "Return" at index 2 is Key::Escape + 2.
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

std::optional<Key> Input::KeyFromName(std::string_view name) {
  auto offset = [](Key first, int by) { return static_cast<Key>(static_cast<int>(first) + by); };
  if (name.size() == 1) {
    char c = name[0];
    // Single letters work in either case: 'q' becomes 'Q', 16 places after Key::A. Longer names
    // must match exactly.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return offset(Key::A, c - 'A');
    if (c >= '0' && c <= '9') return offset(Key::Digit0, c - '0');
    return std::nullopt;
  }
  for (size_t i = 0; i < std::size(NAMED); ++i) {
    if (NAMED[i] == name) return offset(Key::Escape, static_cast<int>(i));
  }
  return std::nullopt;
}

std::string Input::KeyName(Key key) {
  auto from = [key](Key first) { return static_cast<int>(key) - static_cast<int>(first); };
  if (key >= Key::A && key <= Key::Z) return std::string(1, static_cast<char>('A' + from(Key::A)));
  if (key >= Key::Digit0 && key <= Key::Digit9)
    return std::string(1, static_cast<char>('0' + from(Key::Digit0)));
  if (key >= Key::Escape && key <= Key::Down) return std::string(NAMED[from(Key::Escape)]);
  return "Unknown";
}

}  // namespace Engine
