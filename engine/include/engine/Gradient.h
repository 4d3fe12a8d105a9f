// A colour gradient over 0..1: colour keys and alpha keys, blended linearly between keys.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Reflection.h"

namespace Engine {

// Holds colour and alpha as two separate key lists, so their counts and times need not match;
// Reflect passes both to the reflector by field name.
struct GradientColorKey {
  Color color = Color::White();
  float time = 0;
  void Reflect(Reflector& r) {
    r.Field("color", color);
    r.Field("time", time);
  }
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
  void Reflect(Reflector& r) {
    r.Field("alpha", alpha);
    r.Field("time", time);
  }
};

struct Gradient {
  // Each entry is value, then time: alpha {1, 0} and {1, 1} keep full opacity from 0 to 1.
  std::vector<GradientColorKey> colorKeys{{Color::White(), 0}, {Color::White(), 1}};
  std::vector<GradientAlphaKey> alphaKeys{{1, 0}, {1, 1}};

  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
  }
  Color Evaluate(float time) const;
  void Reflect(Reflector& r) {
    r.Field("colorKeys", colorKeys);
    r.Field("alphaKeys", alphaKeys);
  }
};

}  // namespace Engine
