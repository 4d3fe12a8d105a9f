// Turns a quick drag into one of four directions, measured in physical centimetres.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/EventHandlers.h"
#include "engine/Math.h"
#include "engine/Reflection.h"

namespace Zorvan::GuitarGame::UI {

class SwipeGesture : public Engine::Component,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler {
 public:
  enum class Directions { Up = 0, Down = 1, Left = 2, Right = 3 };
  using SwipeAction = Engine::Event<Directions>::Handler;

  // Raised once per recognised swipe.
  Engine::Event<Directions> OnSwipe;

  // A swipe must be strictly longer than this.
  float SWIPE_THRESHOLD_CM = 0.5f;
  // Longest drag in game seconds; 0 or less: any duration.
  float timeToSwipe = 0.6f;

  float startTime = 0;
  Engine::Vector2 startPoint;
  // Length of the last drag in centimetres.
  float swipeVelocity = 0;
  // Direction of the last drag, degrees counter-clockwise from +x, 0 to 360.
  float swipeAngle = 0;
  // End minus start, pixels.
  Engine::Vector2 swipeVelVector;
  Directions direction = Directions::Up;

  void OnBeginDrag(Engine::PointerEventData& data) override;
  void OnDrag(Engine::PointerEventData& data) override;
  void OnEndDrag(Engine::PointerEventData& data) override;

  // The direction of a drag at this angle (degrees, 0 to 360).
  static Directions DirectionOf(float angle);

  void Reflect(Engine::Reflector& r) override;
};

}  // namespace Zorvan::GuitarGame::UI

namespace Engine {
template <>
struct EnumNames<Zorvan::GuitarGame::UI::SwipeGesture::Directions> {
  static constexpr std::string_view names[] = {"Up", "Down", "Left", "Right"};
};
}  // namespace Engine
