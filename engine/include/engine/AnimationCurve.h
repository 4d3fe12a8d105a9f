// A float value over time: keyframes joined linearly, in steps or smoothly.
#pragma once

#include <vector>

namespace Engine {

// How a key joins the next one.
enum class TangentMode { Linear, Constant, Smooth };

struct Keyframe {
  float time = 0;
  float value = 0;
  TangentMode tangent = TangentMode::Linear;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time; the later of two keys at the same time wins.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  const std::vector<Keyframe>& Keys() const { return keys_; }
  void AddKey(Keyframe key);
  bool Empty() const { return keys_.empty(); }
  float LastKeyTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

  // The value at `time`; before the first key the first value, after the last key the last.
  // The mode of the earlier key decides the segment: constant holds it, linear blends, smooth
  // follows a cubic through the neighbouring keys (flat at the ends).
  float Evaluate(float time) const;

 private:
  void Prepare();

  std::vector<Keyframe> keys_;
  std::vector<float> slopes_;  // smooth slope at each key
};

}  // namespace Engine
