// The panel focus: the buttons in tree order, the arrows stepping through them (round the ends),
// Return pressing the one highlighted, the highlight shown where there is a keyboard.
#include "ui/KeyboardButtonFocus.h"

#include <algorithm>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::UI {

// The button list is gathered afresh from the children at each opening and each step, so buttons
// that come, go or stop being interactable need no registration. OnEnable makes the first choice
// and Update turns keys into steps or a press. Opening and stepping both end in Focus, which
// remembers the button and moves one shared highlight image under it.
ENGINE_REGISTER_COMPONENT(KeyboardButtonFocus);

void KeyboardButtonFocus::Reflect(Engine::Reflector& r) {
  r.Field("firstSelected", firstSelected);
  r.Field("focusSprite", focusSprite);
}

std::vector<Engine::UI::Button*> KeyboardButtonFocus::Buttons() const {
  std::vector<Engine::UI::Button*> buttons = GetComponentsInChildren<Engine::UI::Button>();
  std::erase_if(buttons, [](const Engine::UI::Button* b) { return !b->IsInteractable(); });
  return buttons;
}

void KeyboardButtonFocus::OnEnable() {
  // Each opening starts again from the first choice.
  Engine::UI::Button* first = firstSelected.Get();
  const std::vector<Engine::UI::Button*> buttons = Buttons();
  // The authored choice counts only if it can be pressed now; with no such button at all the focus
  // is cleared.
  if (!first || std::find(buttons.begin(), buttons.end(), first) == buttons.end())
    first = buttons.empty() ? nullptr : buttons.front();
  Focus(first);
}

void KeyboardButtonFocus::Update() {
  using Engine::Input;
  using Engine::Key;
  if (Input::GetKeyDown(Key::Down) || Input::GetKeyDown(Key::Right)) Move(1);
  if (Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::Left)) Move(-1);
  if (Input::GetKeyDown(Key::Return)) {
    // Asked again here, because the button may have stopped being interactable since it got the
    // focus.
    if (Engine::UI::Button* button = focused.Get(); button && button->IsInteractable())
      button->Press();
  }
}

void KeyboardButtonFocus::Move(int step) {
  const std::vector<Engine::UI::Button*> buttons = Buttons();
  if (buttons.empty()) return;
  const auto at = std::find(buttons.begin(), buttons.end(), focused.Get());
  const int n = static_cast<int>(buttons.size());
  // Adding n keeps the remainder from going negative: with 4 buttons, a step of -1 from index 0
  // gives (0 - 1 + 4) % 4 = 3. A focus that is no longer in the list restarts at 0, whatever the
  // step.
  const int index =
      at == buttons.end() ? 0 : (static_cast<int>(at - buttons.begin()) + step + n) % n;
  Focus(buttons[static_cast<size_t>(index)]);
}

void KeyboardButtonFocus::Focus(Engine::UI::Button* button) {
  focused = button;
  // Phones and tablets have no arrow keys to follow a highlight with.
  const bool shown = button && focusSprite && !Engine::Application::IsMobilePlatform();
  if (!frame && shown) {
    Engine::GameObject* object = Engine::GameObject::Create("KeyboardFocus");
    auto* rect = object->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    // The anchors stretch to the button's corners, so this is added to its size: 16 units each
    // way, 8 on each side.
    rect->SetSizeDelta({2 * FRAME_MARGIN, 2 * FRAME_MARGIN});
    auto* image = object->AddComponent<Engine::UI::Image>();
    image->sprite = focusSprite;
    // The image lies over the button and must not take the clicks meant for it.
    image->raycastTarget = false;
    frame = image;
  }
  Engine::UI::Image* image = frame.Get();
  if (!image) return;
  if (shown) image->transform()->SetParent(button->transform(), false);
  if (image->gameObject()->ActiveSelf() != shown) image->gameObject()->SetActive(shown);
}

}  // namespace Zorvan::GuitarGame::UI
