// The sprite button's states, tint and click.
#include "ui/UIEventButton.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::UI {

// Recolours the button's sprites and passes its clicks on. State changes go through UpdateState to
// one method per state, presses come straight from the pointer handlers, and both paths end in
// SetSpritesColor. Two separate settings gate them, so a button can tint on press without showing
// its state, or the reverse.
ENGINE_REGISTER_COMPONENT(UIEventButton);

namespace {
constexpr Engine::Color DISABLED_COLOR{1.f, 1.f, 1.f, 0.3f};
}

void UIEventButton::Reflect(Engine::Reflector& r) {
  r.Field("clickEvent", clickEvent);
  r.Field("disabledTransformType", disabledTransformType);
  r.Field("onPressTransformType", onPressTransformType);
  r.Field("onDownColor", onDownColor);
  r.Field("state", state);
  r.Method("ButtonClick", [this] { ButtonClick(); });
}

// The old value is not compared, so setting the same state again repaints the sprites, also over a
// pressed tint.
void UIEventButton::SetState(States value) {
  state = value;
  UpdateState();
}

void UIEventButton::UpdateState() {
  switch (state) {
    case States::Normal:
      SetNormalState();
      break;
    case States::Disabled:
      SetDisabledState();
      break;
    case States::Selected:
      SetSelectedState();
      break;
  }
}

void UIEventButton::SetNormalState() {
  if (disabledTransformType == TransformType::Alpha) SetSpritesColor(Engine::Color::White());
}

void UIEventButton::SetDisabledState() {
  if (disabledTransformType == TransformType::Alpha) SetSpritesColor(DISABLED_COLOR);
}

// Painted exactly as Normal; a button that must look different when selected overrides this.
void UIEventButton::SetSelectedState() {
  if (disabledTransformType == TransformType::Alpha) SetSpritesColor(Engine::Color::White());
}

// The sprites are looked up at each call and take the whole colour, so a tint of their own is not
// kept.
void UIEventButton::SetSpritesColor(Engine::Color color) {
  for (Engine::SpriteRenderer* sprite : GetComponentsInChildren<Engine::SpriteRenderer>())
    sprite->SetColor(color);
}

void UIEventButton::OnPointerDown(Engine::PointerEventData&) {
  if (state == States::Disabled) return;
  if (onPressTransformType == TransformType::Alpha) SetSpritesColor(onDownColor);
}

// White even when the state's colour is another: the state is drawn again only when it changes.
void UIEventButton::OnPointerUp(Engine::PointerEventData&) {
  // A button disabled between press and release keeps its disabled colour, because this return
  // comes before the white.
  if (state == States::Disabled) return;
  if (onPressTransformType == TransformType::Alpha) SetSpritesColor(Engine::Color::White());
}

void UIEventButton::OnPointerEnter(Engine::PointerEventData&) {}
void UIEventButton::OnPointerExit(Engine::PointerEventData&) {}

// A disabled button still clicks: its handlers check their own conditions.
void UIEventButton::OnPointerClick(Engine::PointerEventData&) {
  ButtonClick();
}

void UIEventButton::ButtonClick() {
  clickEvent.Invoke();
}

}  // namespace Zorvan::GuitarGame::UI
