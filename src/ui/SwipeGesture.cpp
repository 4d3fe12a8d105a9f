// Swipe recognition: duration limit, length in centimetres, angle and direction.
#include "ui/SwipeGesture.h"

#include <cmath>
#include <numbers>

#include "engine/Device.h"
#include "engine/PointerEventData.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "ui/ScreenDpi.h"

namespace Zorvan::GuitarGame::UI {

ENGINE_REGISTER_COMPONENT(SwipeGesture);

void SwipeGesture::Reflect(Engine::Reflector& r) {
  r.Field("SWIPE_THRESHOLD_CM", SWIPE_THRESHOLD_CM);
  r.Field("timeToSwipe", timeToSwipe);
}

// The event system reports a drag only once the finger has left the press threshold, so the
// drag is measured from the press: where the finger went down, and when, in game time (the
// press's real time taken back at the current game speed).
void SwipeGesture::OnBeginDrag(Engine::PointerEventData& data) {
  const double sincePress = Engine::Time::UnscaledTime() - static_cast<double>(data.clickTime);
  startTime = static_cast<float>(Engine::Time::GameTime() - sincePress * Engine::Time::TimeScale());
  startPoint = data.pressPosition;
}

void SwipeGesture::OnDrag(Engine::PointerEventData&) {}

void SwipeGesture::OnEndDrag(Engine::PointerEventData& data) {
  if (timeToSwipe > 0 && static_cast<float>(Engine::Time::GameTime()) - startTime > timeToSwipe)
    return;
  const Engine::Vector2 delta = data.position - startPoint;
  // Screens that report no density are measured at the usual fallback, as everywhere else.
  float dpi = Engine::Screen::Dpi();
  if (dpi <= 0) dpi = ScreenDpi::FallbackScreenDPI;
  const float dxc = std::fabs(delta.x) / dpi * 2.54f;
  const float dyc = std::fabs(delta.y) / dpi * 2.54f;
  swipeVelocity = std::sqrt(dxc * dxc + dyc * dyc);
  // In double, so that a drag along a diagonal lands exactly on 45, 135, 225 or 315 degrees.
  double angle = std::atan2(static_cast<double>(delta.y), static_cast<double>(delta.x)) * 180.0 /
                 std::numbers::pi;
  if (angle < 0) angle += 360.0;
  swipeAngle = static_cast<float>(angle);
  swipeVelVector = delta;
  if (swipeVelocity > SWIPE_THRESHOLD_CM) {
    direction = DirectionOf(swipeAngle);
    OnSwipe.Invoke(direction);
  }
}

SwipeGesture::Directions SwipeGesture::DirectionOf(float angle) {
  if (angle > 315.f || angle <= 45.f) return Directions::Right;
  if (angle > 225.f) return Directions::Down;
  if (angle > 135.f) return Directions::Left;
  return Directions::Up;
}

}  // namespace Zorvan::GuitarGame::UI
