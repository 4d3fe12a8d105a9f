// Runs a state machine (AnimatorController) on its object: states by name, parameters,
// transitions; entering the default state whenever it is enabled or its object activated.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/AnimatorUpdateMode.h"
#include "engine/ClipPlayback.h"
#include "engine/Component.h"

namespace Engine {

namespace detail {
class AnimationService;
}

class Animator : public Component {
 public:
  const std::shared_ptr<AnimatorController>& Controller() const { return controller; }
  // A new controller starts over: parameters at their defaults, the default state if running.
  void SetController(std::shared_ptr<AnimatorController> c);
  AnimatorUpdateMode UpdateMode() const { return updateMode; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode = mode; }
  float Speed() const { return speed; }
  void SetSpeed(float s) { speed = s; }

  // Jumps to a state at once, at a normalized time of its clip; warns on unknown names.
  void Play(std::string_view stateName, float normalizedTime = 0);

  // Parameters; unknown names and names of another type are warned about and ignored.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

  // The state playing; empty without a controller or before the first enable.
  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view stateName) const;
  // Time in the state over its clip's length: 1 at the end of the first run through it.
  float CurrentStateNormalizedTime() const;

  void Reflect(Reflector& r) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::AnimationService;
  struct ParameterValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };

  void EnsureParameters() const;
  ParameterValue* Parameter(std::string_view name, AnimatorParameterType type, const char* operation);
  const ParameterValue* Parameter(std::string_view name, AnimatorParameterType type, const char* operation) const;
  void EnterState(int index, float normalizedTime);
  bool TakeTransition();
  bool ConditionsHold(const AnimatorTransition& t) const;
  bool ExitTimeReached(const AnimatorTransition& t) const;
  void Advance(float dt);

  std::shared_ptr<AnimatorController> controller;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  float speed = 1;

  mutable std::vector<ParameterValue> parameters_;
  mutable const AnimatorController* parametersOf_ = nullptr;
  int current_ = -1;
  ClipPlayback playback_;
  // The normalized times of the last step in the current state, for exit times.
  bool stepped_ = false;
  bool stepIncludesStart_ = false;
  double stepFrom_ = 0;
  double stepTo_ = 0;
  std::vector<const AnimationClip*> warned_;
};

}  // namespace Engine
