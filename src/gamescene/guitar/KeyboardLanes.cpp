// Lane key bindings and lane positions, kept per runtime, and the lane presses made of the
// event system's keys.
#include "gamescene/guitar/KeyboardLanes.h"

#include <map>
#include <sstream>

#include "engine/Device.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Runtime.h"

namespace Zorvan::GuitarGame::Game {
namespace {

// Follows the event system's keys from its creation to the end of the runtime: a lane key
// pressed presses its lane's pointer at the lane, and the key that pressed a lane releases it.
struct LanesState : Engine::Runtime::Service {
  LanesState() : events(&Engine::EventSystem::Get()) {
    keySubscription = events->OnKey.Add(
        [this](Engine::Key key, bool pressed) { pressed ? Press(key) : Release(key); });
  }
  // The event system may have gone first, taking the subscription with it.
  ~LanesState() override {
    if (keySubscription) events->OnKey.Remove(keySubscription);
  }

  void Press(Engine::Key key);
  void Release(Engine::Key key);

  std::vector<Engine::Key> bindings{Engine::Key::D, Engine::Key::F, Engine::Key::J,
                                    Engine::Key::K, Engine::Key::L};
  std::map<int, KeyboardLanes::PositionFn> positions;
  std::optional<bool> enabled;
  std::map<Engine::Key, int> held;  // lane keys held down, and the lane each one pressed
  Engine::EventSystem* events;
  Engine::Subscription keySubscription;
};

LanesState* S() {
  auto* r = Engine::Runtime::CurrentOrNull();
  return r ? &r->GetService<LanesState>() : nullptr;
}

void LanesState::Press(Engine::Key key) {
  if (!KeyboardLanes::Enabled() || held.count(key)) return;
  const std::optional<int> lane = KeyboardLanes::LaneOfKey(key);
  if (!lane) return;
  const int id = KeyboardLanes::POINTER_ID_BASE + *lane;
  const Engine::PointerEventData* pointer = events->Pointer(id);
  if (pointer && pointer->pressed) return;  // held by another key
  if (const std::optional<Engine::Vector2> at = KeyboardLanes::LanePosition(*lane)) {
    held[key] = *lane;
    events->Process(Engine::PlatformEvent::PointerDown(id, at->x, at->y));
  }
}

// Even if the binding changed meanwhile.
void LanesState::Release(Engine::Key key) {
  auto pressedLane = held.find(key);
  if (pressedLane == held.end()) return;
  const int lane = pressedLane->second;
  held.erase(pressedLane);
  const int id = KeyboardLanes::POINTER_ID_BASE + lane;
  const Engine::PointerEventData* pointer = events->Pointer(id);
  if (!pointer || !pointer->pressed) return;
  const Engine::Vector2 at = KeyboardLanes::LanePosition(lane).value_or(pointer->position);
  events->Process(Engine::PlatformEvent::PointerUp(id, at.x, at.y));
}

}  // namespace

std::vector<Engine::Key> KeyboardLanes::Bindings() {
  return S() ? S()->bindings : std::vector<Engine::Key>{};
}

void KeyboardLanes::SetBindings(std::vector<Engine::Key> keys) {
  if (S()) S()->bindings = std::move(keys);
}

bool KeyboardLanes::SetBindingsFromText(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<Engine::Key> keys;
  std::string word;
  while (in >> word) {
    auto key = Engine::Input::KeyFromName(word);
    if (!key) return false;
    keys.push_back(*key);
  }
  SetBindings(std::move(keys));
  return true;
}

std::string KeyboardLanes::BindingsText() {
  std::string out;
  for (Engine::Key k : Bindings()) {
    if (!out.empty()) out += ' ';
    out += Engine::Input::KeyName(k);
  }
  return out;
}

void KeyboardLanes::SetLanePosition(int lane, PositionFn position) {
  if (S()) S()->positions[lane] = std::move(position);
}

void KeyboardLanes::ClearLanePosition(int lane) {
  if (S()) S()->positions.erase(lane);
}

void KeyboardLanes::ClearAllLanePositions() {
  if (S()) S()->positions.clear();
}

std::optional<Engine::Vector2> KeyboardLanes::LanePosition(int lane) {
  if (!S()) return std::nullopt;
  auto it = S()->positions.find(lane);
  if (it == S()->positions.end() || !it->second) return std::nullopt;
  return it->second();
}

std::optional<int> KeyboardLanes::LaneOfKey(Engine::Key key) {
  if (!S() || key == Engine::Key::Unknown) return std::nullopt;
  const auto& b = S()->bindings;
  for (size_t i = 0; i < b.size(); ++i) {
    if (b[i] == key) return static_cast<int>(i);
  }
  return std::nullopt;
}

bool KeyboardLanes::Enabled() {
  if (!S()) return false;
  return S()->enabled.value_or(!Engine::Application::IsMobilePlatform());
}

void KeyboardLanes::SetEnabled(bool enabled) {
  if (S()) S()->enabled = enabled;
}

}  // namespace Zorvan::GuitarGame::Game
