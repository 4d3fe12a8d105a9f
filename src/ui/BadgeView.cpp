// The result view's badge: on, off and the pop-in on unscaled time (the game is halted then).
#include "ui/BadgeView.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::UI {

// Both switches stop a running pop-in before they touch the lit picture, so an old animation can't
// rescale it later, and isOn is kept even when there is no picture.
ENGINE_REGISTER_COMPONENT(BadgeView);

void BadgeView::Awake() {
  if (!onObject) {
    if (Engine::Transform* on = transform()->Find("On")) onObject = on->gameObject();
  }
}

void BadgeView::SwitchOff() {
  StopAllCoroutines();
  isOn = false;
  if (onObject) onObject->SetActive(false);
}

void BadgeView::SwitchOn(bool animate) {
  StopAllCoroutines();
  isOn = true;
  if (!onObject) return;
  onObject->SetActive(true);
  onObject->transform()->SetLocalScale({1, 1, 1});
  // On an inactive object the pop-in is skipped and the picture keeps the full size set above.
  if (animate && gameObject()->ActiveInHierarchy()) StartCoroutine(PopIn(), "PopIn");
}

Engine::Routine BadgeView::PopIn() {
  float t = 0;
  while (t < SHOW_DURATION) {
    const float s = std::min(t / SHOW_DURATION, 1.0f);
    if (onObject) onObject->transform()->SetLocalScale({s, s, 1});
    co_await Engine::NextFrame();
    t += Engine::Time::UnscaledDeltaTime();
  }
  // The loop ends without drawing its last step: if t was 0.29 in the frame before, the scale
  // stood at about 0.97.
  if (onObject) onObject->transform()->SetLocalScale({1, 1, 1});
}

}  // namespace Zorvan::GuitarGame::UI
