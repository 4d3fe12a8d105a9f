// The animated popup's auto-hide and hide animation.
#include "ui/UIPopupAnimate.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::UI {

ENGINE_REGISTER_COMPONENT(UIPopupAnimate);

void UIPopupAnimate::Show() {
  UIPopup::Show();
  StopCoroutine("AutoHide");
  StartCoroutine(AutoHide(), "AutoHide");
}

void UIPopupAnimate::Hide() {
  StopAllCoroutines();
  StartHideAnimation();
}

void UIPopupAnimate::StartHideAnimation() {
  Engine::Animator* animator = GetComponent<Engine::Animator>();
  const bool animated = animator && animator->Controller() && gameObject()->ActiveInHierarchy();
  if (animated) animator->Play("HideAnimation");
  SendWillHideEvent();
  // Without a hide animation its end event never comes: hide at once.
  if (!animated || !animator->IsInState("HideAnimation")) AnimatorEdnHideAnimation();
}

void UIPopupAnimate::AnimatorEdnHideAnimation() {
  if (!gameObject()->ActiveSelf()) return;
  UIPopup::Hide();
}

Engine::Routine UIPopupAnimate::AutoHide() {
  float elapsed = 0;
  // Real time: the result popups show while the game is halted.
  while (elapsed < AUTO_HIDE_TIME) {
    co_await Engine::NextFrame();
    elapsed += Engine::Time::UnscaledDeltaTime();
  }
  Hide();
}

}  // namespace Zorvan::GuitarGame::UI
