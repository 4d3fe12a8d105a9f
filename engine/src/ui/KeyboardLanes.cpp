// Lane key bindings and lane positions, kept per runtime.
#include "engine/KeyboardLanes.h"

#include <map>
#include <sstream>

#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/Runtime.h"

namespace Engine {
namespace {

// Maps keys to lane numbers and lanes to screen positions, with all state in one service of the
// current runtime. Each accessor reaches that state through S(), so without a runtime setters do
// nothing and queries return empty or false. LaneOfKey and LanePosition are the two lookups that
// lead from a key to a place.
struct LanesState : Runtime::Service {
  // The index is the lane number: D is lane 0 and L is lane 4 by default.
  std::vector<Key> bindings{Key::D, Key::F, Key::J, Key::K, Key::L};
  std::map<int, KeyboardLanes::PositionFn> positions;
  // Empty until SetEnabled is called; until then the platform decides, on except on mobile.
  std::optional<bool> enabled;
};

LanesState* S() {
  auto* r = Runtime::CurrentOrNull();
  return r ? &r->GetService<LanesState>() : nullptr;
}

}  // namespace

std::vector<Key> KeyboardLanes::Bindings() { return S() ? S()->bindings : std::vector<Key>{}; }

void KeyboardLanes::SetBindings(std::vector<Key> keys) {
  if (S()) S()->bindings = std::move(keys);
}

std::optional<Key> KeyboardLanes::KeyFromName(std::string_view name) {
  return Input::KeyFromName(name);
}

std::string KeyboardLanes::KeyName(Key key) { return Input::KeyName(key); }

bool KeyboardLanes::SetBindingsFromText(std::string_view text) {
  std::istringstream in{std::string(text)};
  // Keys are collected aside, so one unknown word leaves the current bindings untouched. Text
  // without words succeeds and clears them.
  std::vector<Key> keys;
  std::string word;
  while (in >> word) {
    auto key = KeyFromName(word);
    if (!key) return false;
    keys.push_back(*key);
  }
  SetBindings(std::move(keys));
  return true;
}

std::string KeyboardLanes::BindingsText() {
  std::string out;
  for (Key k : Bindings()) {
    if (!out.empty()) out += ' ';
    out += KeyName(k);
  }
  return out;
}

void KeyboardLanes::SetLanePosition(int lane, PositionFn position) {
  if (!S()) return;
  S()->positions[lane] = std::move(position);
  EventSystem::Get();  // lanes may be plain colliders with no canvas to start the routing
}

void KeyboardLanes::ClearLanePosition(int lane) {
  if (S()) S()->positions.erase(lane);
}

void KeyboardLanes::ClearAllLanePositions() {
  if (S()) S()->positions.clear();
}

std::optional<Vector2> KeyboardLanes::LanePosition(int lane) {
  if (!S()) return std::nullopt;
  auto it = S()->positions.find(lane);
  // A lane registered with an empty function counts as having no position, since it cannot be
  // called.
  if (it == S()->positions.end() || !it->second) return std::nullopt;
  // The function is asked on every lookup, so a lane that moves is followed.
  return it->second();
}

std::optional<int> KeyboardLanes::LaneOfKey(Key key) {
  // Unknown never matches, even if it stands in the bindings.
  if (!S() || key == Key::Unknown) return std::nullopt;
  const auto& b = S()->bindings;
  // The lowest lane wins when a key is bound twice.
  for (size_t i = 0; i < b.size(); ++i) {
    if (b[i] == key) return static_cast<int>(i);
  }
  return std::nullopt;
}

bool KeyboardLanes::Enabled() {
  if (!S()) return false;
  return S()->enabled.value_or(!Application::IsMobilePlatform());
}

void KeyboardLanes::SetEnabled(bool enabled) {
  if (S()) S()->enabled = enabled;
}

}  // namespace Engine
