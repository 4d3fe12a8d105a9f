// A state machine for the Animator: states playing clips, parameters, and transitions on
// conditions and exit times. Read from "*.states.xml" files (format in docs/animation.md).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Reflection.h"

namespace Engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

// If/IfNot test a bool (If alone a trigger); the others compare a number with `threshold`.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = -1;  // index into Parameters()
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  static constexpr int ANY_STATE = -1;
  int from = ANY_STATE;  // index into States(), or ANY_STATE
  int to = 0;
  bool hasExitTime = false;
  float exitTime = 1;               // normalized time of the source state
  bool canTransitionToSelf = false;  // any-state transitions only
  std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;  // none: an empty state
  float speed = 1;
};

class AnimatorController {
 public:
  // Reads controller text; `file` names the file in error messages. None when malformed.
  static std::shared_ptr<AnimatorController> Parse(std::string_view text, std::string_view file);
  // The controller at a resource path ("Anim/Pin"), loaded once per runtime.
  static std::shared_ptr<AnimatorController> Load(std::string_view path);

  const std::string& Name() const { return name_; }
  const std::vector<AnimatorState>& States() const { return states_; }
  const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
  const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
  int DefaultState() const { return defaultState_; }

  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;

 private:
  std::string name_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorTransition> transitions_;
  int defaultState_ = 0;
};

template <>
struct ResourceTraits<AnimatorController> {
  static std::shared_ptr<AnimatorController> Load(std::string_view path) {
    return AnimatorController::Load(path);
  }
};

}  // namespace Engine
