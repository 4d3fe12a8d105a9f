// Pressable widgets: state from interactable, hover and press; the tint fades over unscaled
// time so that a paused game still shows its button presses.
#include "engine/Selectable.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace Engine::UI {

// Turns pointer events and the interactable flag into one selection state and moves the target
// graphic's tint towards that state's colour. The handlers change a flag and then call ApplyState,
// which asks CurrentState for the winner and either sets the tint at once or records a start and
// an end for Update to blend over later frames. The two share fade_, where 1 means that no blend
// is running.
void Selectable::ColorBlock::Reflect(Reflector& r) {
  r.Field("normalColor", normalColor);
  r.Field("highlightedColor", highlightedColor);
  r.Field("pressedColor", pressedColor);
  r.Field("disabledColor", disabledColor);
  r.Field("colorMultiplier", colorMultiplier);
  r.Field("fadeDuration", fadeDuration);
}

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  // Drops a press that is still held, so that the widget does not come back pressed when it is
  // turned on again.
  if (!value) pressed_ = false;
  ApplyState(false);
}

bool Selectable::IsInteractable() const { return interactable_ && IsActiveAndEnabled(); }

// The order of the tests is the priority: a button both hovered and held shows the pressed colour,
// and a disabled one ignores both flags.
Selectable::SelectionState Selectable::CurrentState() const {
  if (!interactable_) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData& data) {
  // Only the mouse highlights; a finger's enter is part of a press.
  if (data.IsTouchLike()) return;
  hovered_ = true;
  ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  ApplyState(false);
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyState(true); }

// Both flags are cleared so that the next OnEnable, which snaps without a fade, starts from Normal
// or Disabled.
void Selectable::OnDisable() {
  pressed_ = false;
  hovered_ = false;
  if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint) g->tint = Color::White();
}

void Selectable::ApplyState(bool instant) {
  // Looked up late, so that a graphic added after the widget is still tinted.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  Graphic* g = targetGraphic.Get();
  if (!g || transition != Transition::ColorTint) return;
  Color target = colors.normalColor;
  switch (CurrentState()) {
    case SelectionState::Normal: target = colors.normalColor; break;
    case SelectionState::Highlighted: target = colors.highlightedColor; break;
    case SelectionState::Pressed: target = colors.pressedColor; break;
    case SelectionState::Disabled: target = colors.disabledColor; break;
  }
  target = target * colors.colorMultiplier;
  if (instant || colors.fadeDuration <= 0) {
    g->tint = target;
    fromTint_ = toTint_ = target;
    fade_ = 1;
    return;
  }
  // Starts from the tint now on show, so a state change in mid-fade carries on without a jump.
  fromTint_ = g->tint;
  toTint_ = target;
  fade_ = 0;
}

void Selectable::Update() {
  if (fade_ >= 1) return;
  Graphic* g = targetGraphic.Get();
  if (!g) {
    fade_ = 1;
    return;
  }
  // With a fadeDuration of 0.1, a frame of 0.025 s adds 0.25. The cap makes the last step land
  // exactly on the target, and the test above then ends the fade.
  fade_ = std::min(1.f, fade_ + Time::UnscaledDeltaTime() / colors.fadeDuration);
  g->tint = Color::Lerp(fromTint_, toTint_, fade_);
}

void Selectable::Reflect(Reflector& r) {
  r.Field("interactable", interactable_);
  r.Field("transition", transition);
  r.Field("colors", colors);
  r.Field("targetGraphic", targetGraphic);
}

}  // namespace Engine::UI
