// An animation clip: curves that drive properties of an object tree over time, and events that
// call named operations of the animated object's components. Read from "*.clip.xml" files
// (format in docs/animation.md).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Reflection.h"
#include "engine/Value.h"

namespace Engine {

// What happens past the end: stop there (Once), start over (Loop), run back (PingPong), or hold
// the last frame and keep playing (ClampForever).
enum class AnimationWrapMode { Once, Loop, PingPong, ClampForever };

template <>
struct EnumNames<AnimationWrapMode> {
  static constexpr std::string_view names[] = {"Once", "Loop", "PingPong", "ClampForever"};
};

// The property a curve drives, on the object at `path` below the animated object.
struct CurveTarget {
  enum class Kind { LocalPosition, LocalScale, LocalEulerAngles, Active, Enabled, Field };
  // What a reflected field holds: a float or bool, a Vector2 or Vector3, or a Color.
  enum class FieldKind { Scalar, Vector, Color };
  std::string path;       // "" or "." is the animated object itself
  Kind kind = Kind::LocalPosition;
  int channel = -1;       // x y z (0..2) of a vector, r g b a (0..3) of a colour; -1 for a scalar
  std::string component;  // registered type name (Enabled, Field)
  std::string field;      // reflected field name (Field)
  FieldKind fieldKind = FieldKind::Scalar;

  // The property text as written in clip files: "localPosition.x", "active", "enabled",
  // "fillAmount", "color.a", "anchoredPosition.y".
  std::string PropertyText() const;
};

struct ClipCurve {
  CurveTarget target;
  AnimationCurve curve;
};

struct AnimationEvent {
  float time = 0;
  std::string functionName;  // a named operation (Reflect's Method) of the animated object
  Value argument;            // none: the operation is called without one
};

class AnimationClip {
 public:
  // Reads clip text; `file` names the file in error messages. None when the text is malformed
  // (every error is logged with the file, line and element).
  static std::shared_ptr<AnimationClip> Parse(std::string_view text, std::string_view file);
  // The clip at a resource path ("Anim/Show"), loaded once per runtime; none when missing or
  // malformed (logged).
  static std::shared_ptr<AnimationClip> Load(std::string_view path);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  float Length() const { return length_; }
  void SetLength(float seconds) { length_ = seconds < 0 ? 0 : seconds; }
  AnimationWrapMode WrapMode() const { return wrapMode_; }
  void SetWrapMode(AnimationWrapMode mode) { wrapMode_ = mode; }
  bool IsLooping() const { return wrapMode_ == AnimationWrapMode::Loop || wrapMode_ == AnimationWrapMode::PingPong; }

  const std::vector<ClipCurve>& Curves() const { return curves_; }
  // A curve on a property given as in clip files (component empty for transform and active
  // properties); false when the property is not one a clip can drive. Vector and colour
  // channels are added one by one ("color.r", "anchoredPosition.x" ...).
  bool AddCurve(std::string_view path, std::string_view component, std::string_view property,
                AnimationCurve curve);
  // Kept in time order.
  const std::vector<AnimationEvent>& Events() const { return events_; }
  void AddEvent(AnimationEvent event);

 private:
  std::string name_;
  float length_ = 0;
  AnimationWrapMode wrapMode_ = AnimationWrapMode::Once;
  std::vector<ClipCurve> curves_;
  std::vector<AnimationEvent> events_;
};

template <>
struct ResourceTraits<AnimationClip> {
  static std::shared_ptr<AnimationClip> Load(std::string_view path) { return AnimationClip::Load(path); }
};

}  // namespace Engine
