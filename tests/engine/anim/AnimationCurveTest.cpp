// Keyframe evaluation: the three tangent modes, the ends, and keys given out of order.
#include <gtest/gtest.h>

#include "engine/AnimationCurve.h"

using Engine::AnimationCurve;
using Engine::Keyframe;
using Engine::TangentMode;

TEST(AnimationCurve, EvaluatesEachTangentModeAndHoldsTheEnds) {
  struct Case {
    TangentMode mode;
    float time;
    float expected;
  };
  // Keys 0 → 10 over one second, then 10 → 0 over the next.
  const Case cases[] = {
      {TangentMode::Linear, -1.f, 0.f},   {TangentMode::Linear, 0.25f, 2.5f},
      {TangentMode::Linear, 1.5f, 5.f},   {TangentMode::Linear, 3.f, 0.f},
      {TangentMode::Constant, 0.99f, 0.f}, {TangentMode::Constant, 1.f, 10.f},
      {TangentMode::Constant, 1.5f, 10.f},
      // Flat at both ends of the first segment (the middle key is a peak): a symmetric ease.
      {TangentMode::Smooth, 0.5f, 5.f},   {TangentMode::Smooth, 0.25f, 1.5625f},
      {TangentMode::Smooth, 1.f, 10.f},
  };
  for (const Case& c : cases) {
    AnimationCurve curve({{0, 0, c.mode}, {1, 10, c.mode}, {2, 0, c.mode}});
    EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-4) << "mode " << static_cast<int>(c.mode) << " at " << c.time;
  }
}

TEST(AnimationCurve, SmoothKeysFollowTheSlopeThroughTheirNeighbours) {
  // On a straight line the smooth curve must stay on the line at interior keys' slopes.
  AnimationCurve curve({{0, 0, TangentMode::Linear}, {1, 1, TangentMode::Smooth}, {2, 2, TangentMode::Linear}});
  EXPECT_NEAR(curve.Evaluate(1.5f), 1.5f, 1e-5);
  EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-5);
}

TEST(AnimationCurve, SortsKeysAndKeepsTheLaterOfTwoAtOneTime) {
  AnimationCurve curve({{1, 4}, {0, 2}, {1, 6}});
  ASSERT_EQ(curve.Keys().size(), 2u);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 4.f);
  curve.AddKey({0.5f, 0});
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.f);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0.f);
}
