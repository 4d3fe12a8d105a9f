// Base of pressable widgets: the interactable flag and the colour tint of its target graphic
// by state (normal, highlighted, pressed, disabled).
#pragma once

#include "engine/Component.h"
#include "engine/EventHandlers.h"
#include "engine/Graphic.h"
#include "engine/Handle.h"
#include "engine/Reflection.h"

namespace Engine::UI {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
  struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // unscaled seconds
    void Reflect(Reflector& r);
  };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  // The graphic tinted by state; the object's own graphic when not set.
  Handle<Graphic> targetGraphic;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Interactable and active: presses and clicks do something.
  bool IsInteractable() const;
  SelectionState CurrentState() const;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

  void Reflect(Reflector& r) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Starts the tint towards the colour of the current state.
  void ApplyState(bool instant);

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
  Color fromTint_ = Color::White();
  Color toTint_ = Color::White();
  float fade_ = 1;  // 0..1 of the current fade
};

}  // namespace Engine::UI

namespace Engine {

template <>
struct EnumNames<UI::Selectable::Transition> {
  static constexpr std::string_view names[] = {"None", "ColorTint"};
};

}  // namespace Engine
