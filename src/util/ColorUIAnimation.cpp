// The interface colour transition and its end event.
#include "util/ColorUIAnimation.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::Utils {

ENGINE_REGISTER_COMPONENT(ColorUIAnimation);

namespace {
float DistanceSquared(Engine::Color a, Engine::Color b) {
  const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
  return r * r + g * g + bl * bl + al * al;
}
Engine::Color Lerp(Engine::Color a, Engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
}  // namespace

void ColorUIAnimation::Collect() {
  spriteArray.clear();
  for (Engine::UI::Image* image : GetComponentsInChildren<Engine::UI::Image>(false))
    if (image->Enabled()) spriteArray.push_back(image);
}

void ColorUIAnimation::Apply(Engine::Color c) {
  for (Engine::UI::Image* image : spriteArray) image->color = c;
}

void ColorUIAnimation::SetColor(Engine::Color target) {
  targetColor = target;
  StopCoroutine(ROUTINE);
  Collect();
  Apply(targetColor);
}

void ColorUIAnimation::Start(Engine::Color target, float duration, bool unscaled) {
  targetColor = target;
  time = duration;
  Collect();
  if (spriteArray.empty()) {
    OnAnimateColorEnd.Invoke();
    Engine::Log::Warning("ColorTransition missing sprites in object: " + gameObject()->name());
    return;
  }
  startColor = spriteArray.front()->color;
  StopCoroutine(ROUTINE);
  if (DistanceSquared(startColor, targetColor) >= 1e-10f && gameObject()->ActiveInHierarchy()) {
    StartCoroutine(unscaled ? AnimateBackgroundColorUnscaledTime() : AnimateBackgroundColor(),
                   ROUTINE);
  } else {
    if (DistanceSquared(startColor, targetColor) >= 1e-10f) Apply(targetColor);
    OnAnimateColorEnd.Invoke();
  }
}

Engine::Routine ColorUIAnimation::AnimateBackgroundColor() { return Transition(false); }
Engine::Routine ColorUIAnimation::AnimateBackgroundColorUnscaledTime() { return Transition(true); }

Engine::Routine ColorUIAnimation::Transition(bool unscaled) {
  timeColor = 0;
  while (timeColor <= time) {
    tmpColor = Lerp(startColor, targetColor, std::clamp(timeColor / time, 0.0f, 1.0f));
    timeColor += unscaled ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime();
    Apply(tmpColor);
    co_await Engine::NextFrame();
  }
  Apply(targetColor);
  OnAnimateColorEnd.Invoke();
}

}  // namespace Zorvan::Utils
