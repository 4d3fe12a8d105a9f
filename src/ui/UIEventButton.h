// A button drawn with world sprites: three drawing states, a pressed tint and a click event.
#pragma once

#include "engine/Component.h"
#include "engine/EventHandlers.h"
#include "engine/Math.h"
#include "engine/PersistentEvent.h"
#include "engine/Reflection.h"

namespace Zorvan::GuitarGame::UI {

// Holds a button's drawing state, two colour settings and a click event, and leaves the drawing to
// virtual methods. SetState stores the value and calls UpdateState, which picks one of the three
// state methods; those paint through SetSpritesColor, as the press handlers do. A subclass can
// therefore replace one state's look, or the painting as a whole, without touching the rest.
class UIEventButton : public Engine::Component,
                      public Engine::IPointerDownHandler,
                      public Engine::IPointerUpHandler,
                      public Engine::IPointerEnterHandler,
                      public Engine::IPointerExitHandler,
                      public Engine::IPointerClickHandler {
 public:
  enum class States { Normal = 0, Disabled = 1, Selected = 2 };
  // Used for two independent choices, the state's look and the press tint; None leaves the
  // sprites' colours alone.
  enum class TransformType { None = 0, Alpha = 1 };

  Engine::PersistentEvent clickEvent;
  TransformType disabledTransformType = TransformType::None;
  TransformType onPressTransformType = TransformType::None;
  // Read only when onPressTransformType is Alpha.
  Engine::Color onDownColor{0.8f, 0.8f, 0.8f, 1.f};

  States State() const { return state; }
  void SetState(States value);

  void OnPointerDown(Engine::PointerEventData& data) override;
  void OnPointerUp(Engine::PointerEventData& data) override;
  void OnPointerEnter(Engine::PointerEventData& data) override;
  void OnPointerExit(Engine::PointerEventData& data) override;
  void OnPointerClick(Engine::PointerEventData& data) override;

  virtual void UpdateState();
  virtual void SetNormalState();
  virtual void SetDisabledState();
  virtual void SetSelectedState();
  // Every sprite of the button and its children; the map's pins draw their own way.
  virtual void SetSpritesColor(Engine::Color color);
  virtual void ButtonClick();

  void Reflect(Engine::Reflector& r) override;

 protected:
  States state = States::Normal;
};

}  // namespace Zorvan::GuitarGame::UI

namespace Engine {
template <>
struct EnumNames<Zorvan::GuitarGame::UI::UIEventButton::States> {
  // Listed in the order of the enum's values, 0 to 2, so a new state needs its name at the same
  // position.
  static constexpr std::string_view names[] = {"Normal", "Disabled", "Selected"};
};
template <>
struct EnumNames<Zorvan::GuitarGame::UI::UIEventButton::TransformType> {
  static constexpr std::string_view names[] = {"None", "Alpha"};
};
}  // namespace Engine
