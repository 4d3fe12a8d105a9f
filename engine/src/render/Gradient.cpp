// Colour gradients: piecewise-linear colour and alpha over 0..1.
#include "engine/Gradient.h"

namespace Engine {

namespace {
// Evaluates a gradient at a time by interpolating its colour keys and its alpha keys separately,
// holding the end values outside them; the search stops at the first key not before t, so it
// relies on ascending times.
template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float t, Get get, decltype(get(Key{})) fallback) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      float span = b.time - a.time;
      // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25.
      float f = span > 0 ? (t - a.time) / span : 1.f;
      return get(a) + (get(b) + get(a) * -1.f) * f;
    }
  }
  return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float time) const {
  Color c = Sample(colorKeys, time, [](const GradientColorKey& k) { return k.color; }, Color::White());
  float a = Sample(alphaKeys, time, [](const GradientAlphaKey& k) { return k.alpha; }, 1.f);
  // Alpha comes from the alpha keys alone; a colour key's own alpha is dropped.
  return {c.r, c.g, c.b, a};
}

}  // namespace Engine
