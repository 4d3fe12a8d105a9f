// Keyframe evaluation: constant, linear and smooth (cubic Hermite) segments.
#include "engine/AnimationCurve.h"

#include <algorithm>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  Prepare();
}

void AnimationCurve::AddKey(Keyframe key) {
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(at, key);
  Prepare();
}

void AnimationCurve::Prepare() {
  // Two keys at one time would make a zero-length segment: the later one wins.
  for (size_t i = 1; i < keys_.size();) {
    if (keys_[i].time == keys_[i - 1].time) keys_.erase(keys_.begin() + static_cast<long>(i - 1));
    else ++i;
  }
  slopes_.assign(keys_.size(), 0.f);
  // Interior keys take the slope through their neighbours; the ends stay flat so that a
  // smooth curve eases in and out.
  for (size_t i = 1; i + 1 < keys_.size(); ++i) {
    float dt = keys_[i + 1].time - keys_[i - 1].time;
    slopes_[i] = (keys_[i + 1].value - keys_[i - 1].value) / dt;
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  size_t i = static_cast<size_t>(next - keys_.begin()) - 1;
  const Keyframe& a = keys_[i];
  const Keyframe& b = keys_[i + 1];
  float span = b.time - a.time;
  float s = (time - a.time) / span;
  switch (a.tangent) {
    case TangentMode::Constant: return a.value;
    case TangentMode::Linear: return a.value + (b.value - a.value) * s;
    case TangentMode::Smooth: break;
  }
  // A smooth key meeting a non-smooth one arrives along the straight segment.
  float m0 = slopes_[i];
  float m1 = b.tangent == TangentMode::Smooth ? slopes_[i + 1] : (b.value - a.value) / span;
  float s2 = s * s;
  float s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * m0 +
         (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * m1;
}

}  // namespace Engine
