// The count-down view's show, hide, logo fade and notch fit.
#include "gamescene/overlays/StartCounterController.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/TypeRegistry.h"
#include "ui/ScreenClass.h"

namespace Zorvan::GuitarGame::Game {

// Brings up the count-down view and takes it away again. Show restores the background, starts the
// sound and fades the logo in, while a routine waits to fade it out. Hide either plays the closing
// animation, whose end hook deactivates the object, or deactivates it at once. The background
// blocks touches from Show until Hide is called, not until the closing animation ends.
ENGINE_REGISTER_COMPONENT(StartCounterController);

void StartCounterController::Awake() {
  bg = gameObject()->GetComponent<Engine::UI::Image>();
  if (bg) bgBaseColor = bg->color;
  audioSource = gameObject()->GetComponent<Engine::AudioSource>();
  // The count-down sounds while the game's audio is paused.
  if (audioSource) audioSource->SetIgnoreListenerPause(true);
  if (isHide) gameObject()->SetActive(false);
}

void StartCounterController::Start() {
  auto* rect = dynamic_cast<Engine::RectTransform*>(transform());
  if (!rect) return;
  float notch = 0;
  const int screenHeight = Engine::Screen::Height();
  if (UI::ScreenClass::IsIPhoneX() && screenHeight > 0) {
    auto* parent = dynamic_cast<Engine::RectTransform*>(transform()->Parent());
    const float h = parent ? parent->GetRect().height : rect->GetRect().height;
    // Converts 132 screen pixels to the parent's units: with a parent 1000 high on a screen of
    // 2000 pixels this gives 66. The top edge then sits 66 + 136 = 202 down, or 147.6 on a big
    // screen.
    notch = 132.0f * h / static_cast<float>(screenHeight);
  }
  Engine::Vector2 offsetMax = rect->OffsetMax();
  offsetMax.y = -(notch + (UI::ScreenClass::IsBigScreen() ? 81.6f : 136.0f));
  rect->SetOffsetMax(offsetMax);
}

Engine::Animation* StartCounterController::Anim() {
  // A failed lookup is not remembered, so the next call searches again.
  if (!anim) anim = gameObject()->GetComponent<Engine::Animation>();
  return anim;
}

void StartCounterController::SetLabel(std::string text) {
  labelText = std::move(text);
  if (label) label->text = labelText;
}

void StartCounterController::Show(bool /*animate*/) {
  isShown = true;
  // Made transparent before the object turns active, so the logo does not flash up ahead of its
  // fade.
  if (logoAnimation) logoAnimation->SetColor(hideColor);
  gameObject()->SetActive(true);
  if (logoAnimation) logoAnimation->AnimateColorUnscaledTime(Engine::Color::White(), LOGO_FADE_TIME);
  // A delay left from an earlier Show would otherwise fade the new logo out too soon.
  StopAllCoroutines();
  StartCoroutine(LogoDelay(), "LogoDelay");
  if (audioSource) audioSource->Play();
  if (Engine::Animation* a = Anim()) a->SetEnabled(false);
  if (bg) {
    bg->color = bgBaseColor;
    bg->raycastTarget = true;
  }
}

void StartCounterController::Hide(bool animate) {
  isShown = false;
  if (bg) bg->raycastTarget = false;
  Engine::Animation* a = Anim();
  // In an inactive hierarchy the animation could not run to its end hook, so the view is switched
  // off directly.
  if (animate && a && gameObject()->ActiveInHierarchy()) {
    a->SetEnabled(true);
    // Without a clip to play, its end hook would never come.
    if (!a->Play()) gameObject()->SetActive(false);
  } else {
    if (a) a->SetEnabled(false);
    gameObject()->SetActive(false);
  }
}

void StartCounterController::OnHideAnimationEnd() { gameObject()->SetActive(false); }

// Counted from Show, the logo is fully in at 0.5 s, starts to fade at 2.5 s and is gone at 3 s.
Engine::Routine StartCounterController::LogoDelay() {
  co_await Engine::WaitSecondsRealtime(LOGO_DELAY);
  if (logoAnimation) logoAnimation->AnimateColorUnscaledTime(hideColor, LOGO_FADE_TIME);
}

}  // namespace Zorvan::GuitarGame::Game
