// The shared colour transition, for sprite renderers and interface images.
#include "util/ColorTransition.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

namespace Zorvan::Utils {

namespace {

// Moves a group of targets from one colour to another, with small overloads hiding how a sprite
// renderer and an image store theirs. BeginTransition collects the targets, takes the start colour
// from the first and either starts the routine or finishes at once. Start, goal and elapsed time
// are members that the routine reads each frame, so a component has room for one transition at a
// time.
Engine::Color ColorOf(const Engine::SpriteRenderer& renderer) {
  return renderer.GetColor();
}
void Paint(Engine::SpriteRenderer& renderer, Engine::Color color) {
  renderer.SetColor(color);
}
Engine::Color ColorOf(const Engine::UI::Image& image) {
  return image.color;
}
void Paint(Engine::UI::Image& image, Engine::Color color) {
  image.color = color;
}

float DistanceSquared(Engine::Color a, Engine::Color b) {
  const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
  return r * r + g * g + bl * bl + al * al;
}

Engine::Color Lerp(Engine::Color a, Engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace

template <class Target>
void ColorTransition<Target>::Collect() {
  spriteArray.clear();
  for (Target* target : GetComponentsInChildren<Target>(false))
    if (target->Enabled()) spriteArray.emplace_back(target);
}

template <class Target>
void ColorTransition<Target>::Apply(Engine::Color color) {
  for (const Engine::Handle<Target>& target : spriteArray)
    if (target) Paint(*target, color);
}

template <class Target>
Engine::Color ColorTransition<Target>::FirstColor() const {
  // The handle is tested as well as the list, since the first target may be gone; the goal colour
  // then stands in.
  return !spriteArray.empty() && spriteArray.front() ? ColorOf(*spriteArray.front()) : targetColor;
}

template <class Target>
void ColorTransition<Target>::SetColor(Engine::Color target) {
  targetColor = target;
  StopCoroutine(ROUTINE);
  Collect();
  Apply(targetColor);
}

template <class Target>
void ColorTransition<Target>::BeginTransition(Engine::Color target, float duration, bool unscaled,
                                              bool warnWhenEmpty) {
  targetColor = target;
  time = duration;
  Collect();
  if (spriteArray.empty()) {
    // Raised even with nothing to paint, so a caller that waits for the end still goes on;
    // handlers run inside this call.
    OnAnimateColorEnd.Invoke();
    if (warnWhenEmpty)
      Engine::Log::Warning("ColorTransition missing sprites in object: " + gameObject()->name());
    return;
  }
  startColor = FirstColor();
  // The old routine reads the same members and would go on stepping with the new values beside the
  // new routine.
  StopCoroutine(ROUTINE);
  // The limit is a squared distance: colours less than 0.00001 apart count as equal and take no
  // frames.
  const bool needed = DistanceSquared(startColor, targetColor) >= 1e-10f;
  // `duration > 0` is false for NaN too: a step of 0 / 0 would draw a frame in NaN colour.
  if (needed && duration > 0 && gameObject()->ActiveInHierarchy()) {
    StartCoroutine(unscaled ? AnimateBackgroundColorUnscaledTime() : AnimateBackgroundColor(),
                   ROUTINE);
    return;
  }
  if (needed) Apply(targetColor);
  OnAnimateColorEnd.Invoke();
}

template <class Target>
Engine::Routine ColorTransition<Target>::Transition(bool unscaled) {
  timeColor = 0;
  // The colour is worked out before the time advances, so the first pass paints the start colour.
  // With a duration of 1 and frames of 0.4 seconds it paints at 0, 0.4 and 0.8, then leaves at
  // 1.2.
  while (timeColor <= time) {
    tmpColor = Lerp(startColor, targetColor, Engine::Mathf::Clamp01(timeColor / time));
    timeColor += unscaled ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime();
    Apply(tmpColor);
    co_await Engine::NextFrame();
  }
  // The last step may fall short of the goal, as at 0.8 of 1, so the exact colour is painted here
  // before the event.
  Apply(targetColor);
  OnAnimateColorEnd.Invoke();
}

// The template bodies live in this file, so another target type needs its own ColorOf, Paint and
// instantiation here to link.
template class ColorTransition<Engine::SpriteRenderer>;
template class ColorTransition<Engine::UI::Image>;

}  // namespace Zorvan::Utils
