// Quaternion, matrix and interpolation maths.
#include "engine/Math.h"

namespace Engine {

// Implements the engine's vector, quaternion, colour and matrix arithmetic as functions without
// shared state. Angles are passed in degrees and converted to radians inside. Matrices are indexed
// m[column][row] and multiply column vectors, so in a product of matrices or quaternions the
// right-hand factor acts first. The quaternion functions expect unit length, which AngleAxis
// produces from a non-zero axis and Slerp restores.
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 d = target - current;
  float dist = d.Magnitude();
  // From 0 to 10 in steps of 3 the values are 3, 6, 9 and then exactly 10. The zero test prevents
  // a division by zero when maxDelta is negative.
  if (dist <= maxDelta || dist == 0.f) return target;
  return current + d / dist * maxDelta;
}

// Follows a critically damped spring; velocity carries its state between calls, so the caller must
// keep it. With current 0, target 10, velocity 0, smoothTime 0.5, deltaTime 0.1 and a large
// maxSpeed, omega is 4, x is 0.4 and exp about 0.67; the result is about 0.62 and velocity about
// 10.7.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * deltaTime;
  // A polynomial approximation of e^-x that needs no call to the exponential function.
  float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  // Limits speed by pulling the target closer: with maxSpeed 4 and smoothTime 0.5, a move from 0
  // to 10 is treated as one from 0 to 2.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the output has reached or passed the real target on the far side. It then snaps to
  // the target and the velocity becomes 0.
  if ((originalTo - current > 0.f) == (output > originalTo)) {
    output = originalTo;
    velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.f;
  }
  return output;
}

// Each axis is damped separately, so maxSpeed limits the axes and not the length of the combined
// movement.
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
  return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
          Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
          Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  Vector3 n = axis.Normalized();
  // A quaternion stores half the angle: 90 degrees about y gives roughly (0, 0.707, 0, 0.707).
  float half = deg * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // Rotation order: z first, then x, then y; as a product q = y * x * z.
  return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Rotates without building a matrix, using two cross products. This shortcut holds for unit
// quaternions.
Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 q{x, y, z};
  Vector3 t = Vector3::Cross(q, v) * 2.f;
  return v + t * w + Vector3::Cross(q, t);
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler(): q = Ry * Rx * Rz.
  float sinX = 2.f * (w * x - y * z);
  // Rounding can push the value slightly past 1, for which asin would return NaN.
  sinX = Mathf::Clamp(sinX, -1.f, 1.f);
  float ex = std::asin(sinX);
  float ey, ez;
  if (std::fabs(sinX) < 0.9999f) {
    ey = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y));
    ez = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z));
  } else {
    // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told apart.
    // The whole turn goes to y: Euler(90, 30, 20) comes back as about (90, 10, 0), the same
    // rotation.
    ey = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
    ez = 0.f;
  }
  auto wrap = [](float r) {
    float d = r * Mathf::Rad2Deg;
    if (d < 0) d += 360.f;
    // Wraps into 0 up to but not including 360: -30 becomes 330. A tiny negative angle can round
    // to exactly 360 after the addition, which this turns into 0.
    if (d >= 360.f) d -= 360.f;
    return d;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (dot < 0) {
    // q and -q are the same rotation; flipping one makes the interpolation take the shorter way.
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  float wa, wb;
  // For nearly equal rotations sin(theta) approaches 0, so linear weights avoid the unstable
  // division. The normalisation below corrects the length.
  if (dot > 0.9995f) {
    wa = 1 - t;
    wb = t;
  } else {
    float theta = std::acos(dot);
    float s = std::sin(theta);
    wa = std::sin((1 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  Quaternion r{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
  float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
  return {r.x / n, r.y / n, r.z / n, r.w / n};
}

Color Color::Lerp(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Color32 Color32::From(Color c) {
  // Clamps before scaling, so 1.7 gives 255 instead of wrapping around; 0.5 becomes 127.5 and
  // rounds to 128.
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// The first three columns are the rotated axes times their scale and the last is the translation,
// so a point is scaled, then rotated, then moved.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
  Matrix4x4 out;
  Vector3 cx = r * Vector3{1, 0, 0} * s.x;
  Vector3 cy = r * Vector3{0, 1, 0} * s.y;
  Vector3 cz = r * Vector3{0, 0, 1} * s.z;
  out.m[0][0] = cx.x; out.m[0][1] = cx.y; out.m[0][2] = cx.z; out.m[0][3] = 0;
  out.m[1][0] = cy.x; out.m[1][1] = cy.y; out.m[1][2] = cy.z; out.m[1][3] = 0;
  out.m[2][0] = cz.x; out.m[2][1] = cz.y; out.m[2][2] = cz.z; out.m[2][3] = 0;
  out.m[3][0] = t.x;  out.m[3][1] = t.y;  out.m[3][2] = t.z;  out.m[3][3] = 1;
  return out;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float nearZ, float farZ) {
  // Right-handed view space looking down -z, clip z in [-1, 1].
  Matrix4x4 out;
  float f = 1.f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
  for (auto& c : out.m) for (float& v : c) v = 0;
  out.m[0][0] = f / aspect;
  out.m[1][1] = f;
  out.m[2][2] = (farZ + nearZ) / (nearZ - farZ);
  // Copies -z into w, which the later divide uses. With near 1 and far 3, z = -1 ends at -1 and z
  // = -3 at 1.
  out.m[2][3] = -1;
  out.m[3][2] = 2 * farZ * nearZ / (nearZ - farZ);
  return out;
}

// Sets just the entries that differ from identity, so the default constructor must supply the
// rest, including m[3][3] = 1. For l = 0 and r = 800, x = 0 maps to -1 and x = 800 to 1.
Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
  Matrix4x4 out;
  out.m[0][0] = 2 / (r - l);
  out.m[1][1] = 2 / (t - b);
  out.m[2][2] = -2 / (f - n);
  out.m[3][0] = -(r + l) / (r - l);
  out.m[3][1] = -(t + b) / (t - b);
  out.m[3][2] = -(f + n) / (f - n);
  return out;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 out;
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k][r] * o.m[c][k];
      out.m[c][r] = s;
    }
  }
  return out;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
          m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

// Divides by w, as projection matrices need; a w of 0 is replaced by 1 to avoid the division.
// MultiplyPoint3x4 omits this step and suits matrices such as TRS, where w stays 1.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
  float w = r.w != 0 ? r.w : 1.f;
  return {r.x / w, r.y / w, r.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
  return {r.x, r.y, r.z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  // With w = 0 the translation column drops out, so directions are rotated and scaled but not
  // moved.
  Vector4 r = *this * Vector4{v.x, v.y, v.z, 0};
  return {r.x, r.y, r.z};
}

// Row operations turn the left half into identity, and the right half, which starts as identity,
// becomes the inverse.
Matrix4x4 Matrix4x4::Inverse() const {
  // Gauss-Jordan on a row-major copy.
  double a[4][8];
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      a[r][c] = m[c][r];
      a[r][c + 4] = r == c ? 1.0 : 0.0;
    }
  }
  for (int col = 0; col < 4; ++col) {
    // Choosing the largest remaining value avoids dividing by zero or a tiny number, which would
    // magnify rounding errors.
    int pivot = col;
    for (int r = col + 1; r < 4; ++r) {
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    }
    // A matrix without an inverse, such as one with a zero scale, yields identity; the caller gets
    // no other sign of it.
    if (std::fabs(a[pivot][col]) < 1e-12) return Identity();
    if (pivot != col) std::swap(a[pivot], a[col]);
    double inv = 1.0 / a[col][col];
    for (double& v : a[col]) v *= inv;
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      // Saved first, because the loop overwrites a[r][col] on its way through the row.
      double f = a[r][col];
      for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
    }
  }
  Matrix4x4 out;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) out.m[c][r] = static_cast<float>(a[r][c + 4]);
  }
  return out;
}

}  // namespace Engine
