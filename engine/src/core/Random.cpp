// A small xorshift generator: fast, seedable and the same on every machine.
#include "engine/Random.h"

namespace Engine {
namespace {
// Each draw advances this one shared 64-bit state, so a seed fixes the whole sequence, and an
// extra call anywhere shifts all later results.
std::uint64_t state = 0x9E3779B97F4A7C15ull;

std::uint64_t Next() {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return state;
}
}  // namespace

void Random::InitState(std::uint32_t seed) {
  state = 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(seed) * 0xBF58476D1CE4E5B9ull);
  // Zero is a fixed point of the shifts and xors: Next would return 0 forever.
  if (state == 0) state = 1;
  for (int i = 0; i < 4; ++i) Next();
}

// Keeps the top 24 bits, which a float holds exactly; the largest result is 16777215/16777216,
// just under 1.
float Random::Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1 << 24); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Range(3, 7) adds 0 to 3 to min, giving 3 to 6.
  return min + static_cast<int>(Next() % static_cast<std::uint64_t>(maxExclusive - min));
}

Vector3 Random::InsideUnitSphere() {
  // Points of the cube outside the sphere are drawn again to keep the spread even, so the number
  // of draws varies.
  for (;;) {
    Vector3 v{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (v.SqrMagnitude() <= 1.f) return v;
  }
}

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    Vector2 v{Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (v.x * v.x + v.y * v.y <= 1.f) return v;
  }
}

}  // namespace Engine
