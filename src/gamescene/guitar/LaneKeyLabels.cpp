// The lane key labels: made from the template for the lanes' keys, placed on the buttons as the
// camera shows them, shown while the keyboard is in use.
#include "gamescene/guitar/LaneKeyLabels.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Instantiate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamescene/guitar/GuitarController.h"
#include "gamescene/guitar/KeyboardLanes.h"

namespace Zorvan::GuitarGame::Game {

ENGINE_REGISTER_COMPONENT(LaneKeyLabels);

namespace {

// After every other component of the scene, the camera's refit included.
const bool EXECUTION_ORDER = (Engine::TypeRegistry::SetExecutionOrder("LaneKeyLabels", 200), true);

// The lane keys as the keyboard binding has them: key i plays lane i.
std::vector<Engine::Key> LaneKeys() {
  return KeyboardLanes::Bindings();
}

bool IsLaneKey(Engine::Key key) {
  return KeyboardLanes::LaneOfKey(key).has_value();
}

// Fingers and the mouse, not the pointers the lane keys press with.
bool IsTouch(const Engine::PlatformEvent& e) {
  return e.type == Engine::PlatformEvent::Type::PointerDown &&
         e.pointerId < KeyboardLanes::POINTER_ID_BASE;
}

}  // namespace

void LaneKeyLabels::Reflect(Engine::Reflector& r) {
  r.Field("labelTemplate", labelTemplate);
}

Engine::UI::Image* LaneKeyLabels::Label(int lane) const {
  if (lane < 0 || lane >= LabelCount()) return nullptr;
  return labels[static_cast<size_t>(lane)].Get();
}

Engine::UI::Text* LaneKeyLabels::LabelText(int lane) const {
  const Engine::UI::Image* label = Label(lane);
  return label ? label->transform()->FindComponent<Engine::UI::Text>("Key") : nullptr;
}

void LaneKeyLabels::Start() {
  guitar = Engine::FindObjectOfType<GuitarController>();
  keyboardInUse = KeyboardLanes::Enabled();
  const GuitarController* g = guitar.Get();
  if (!g || !labelTemplate) return;
  const std::vector<Engine::Key> keys = LaneKeys();
  for (int i = 0; i < g->LaneCount() && i < static_cast<int>(keys.size()); ++i) {
    Engine::UI::Image* label = Engine::Instantiate(labelTemplate.Get(), transform());
    if (!label) break;
    label->gameObject()->SetName("Lane" + std::to_string(i));
    labels.emplace_back(label);
    if (Engine::UI::Text* text = LabelText(i))
      text->text = Engine::Input::KeyName(keys[static_cast<size_t>(i)]);
  }
  Place();
}

void LaneKeyLabels::LateUpdate() {
  ReadInput();
  Place();
}

void LaneKeyLabels::ReadInput() {
  if (!KeyboardLanes::Enabled()) {
    keyboardInUse = false;
    return;
  }
  for (const Engine::PlatformEvent& e : Engine::Runtime::Current().FrameEvents()) {
    if (e.type == Engine::PlatformEvent::Type::KeyDown && IsLaneKey(e.key)) keyboardInUse = true;
    if (IsTouch(e)) keyboardInUse = false;
  }
}

void LaneKeyLabels::Place() {
  const GuitarController* g = guitar.Get();
  for (int i = 0; i < LabelCount(); ++i) {
    Engine::UI::Image* label = Label(i);
    if (!label) continue;
    // Where the key presses the lane: the button's centre, on the hit ring.
    const std::optional<Engine::Vector2> at = g ? g->LaneScreenPoint(i) : std::nullopt;
    const bool shown = keyboardInUse && at.has_value();
    if (shown) label->transform()->SetPosition({at->x, at->y, 0});
    if (label->gameObject()->ActiveSelf() != shown) label->gameObject()->SetActive(shown);
  }
}

}  // namespace Zorvan::GuitarGame::Game
