// The state-machine player: parameters, transitions, and the clip of the current state.
#include "engine/Animator.h"

#include <cmath>

#include "AnimationService.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"

namespace Engine {

// Plays the clip of one current state and moves between states as parameters and exit times allow.
// Each Advance first tries to take a transition, judged by the range the previous step covered,
// then steps the playback and records the new range. Parameter values live here, in a list
// parallel to the controller's declarations, so a parameter's index addresses both. Entering a
// state restarts the playback and forgets the recorded range.
ENGINE_REGISTER_COMPONENT(Animator);

namespace {
const char* TypeText(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "";
}
}  // namespace

void Animator::Reflect(Reflector& r) {
  r.Field("controller", controller);
  r.Field("updateMode", updateMode);
  r.Field("speed", speed);
  r.Method<std::string>("Play", [this](std::string state) { Play(state); });
  r.Method<std::string>("SetTrigger", [this](std::string name) { SetTrigger(name); });
  r.Method<std::string>("ResetTrigger", [this](std::string name) { ResetTrigger(name); });
}

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
  controller = std::move(c);
  // Forgetting which controller the values were built for makes EnsureParameters reload the
  // defaults even when the same controller is set again.
  parametersOf_ = nullptr;
  EnsureParameters();
  current_ = -1;
  playback_.Clear();
  if (controller && IsActiveAndEnabled()) EnterState(controller->DefaultState(), 0);
}

// Rebuilds the values from the declared defaults when the controller is not the one they were
// built for. The comparison is by address, so this also catches a controller field that was
// assigned without SetController. It is const so that the getters can call it.
void Animator::EnsureParameters() const {
  if (parametersOf_ == controller.get()) return;
  parametersOf_ = controller.get();
  parameters_.clear();
  if (!controller) return;
  for (const AnimatorParameter& p : controller->Parameters()) {
    parameters_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  }
}

const Animator::ParameterValue* Animator::Parameter(std::string_view name, AnimatorParameterType type,
                                                    const char* operation) const {
  EnsureParameters();
  int index = controller ? controller->FindParameter(name) : -1;
  const std::string& owner = gameObject() ? gameObject()->name() : std::string();
  if (index < 0) {
    Log::Warning(std::string("Animator.") + operation + " on '" + owner + "': parameter '" +
                 std::string(name) + "' does not exist");
    return nullptr;
  }
  AnimatorParameterType actual = controller->Parameters()[static_cast<size_t>(index)].type;
  if (actual != type) {
    Log::Warning(std::string("Animator.") + operation + " on '" + owner + "': parameter '" +
                 std::string(name) + "' is a " + TypeText(actual) + ", not a " + TypeText(type));
    return nullptr;
  }
  // Points into the value list, so it holds only until the list is next rebuilt. The setters and
  // getters use it at once and do not keep it.
  return &parameters_[static_cast<size_t>(index)];
}

Animator::ParameterValue* Animator::Parameter(std::string_view name, AnimatorParameterType type,
                                              const char* operation) {
  return const_cast<ParameterValue*>(static_cast<const Animator*>(this)->Parameter(name, type, operation));
}

void Animator::SetTrigger(std::string_view name) {
  if (auto* p = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (auto* p = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (auto* p = Parameter(name, AnimatorParameterType::Bool, "SetBool")) p->b = value;
}
bool Animator::GetBool(std::string_view name) const {
  const auto* p = Parameter(name, AnimatorParameterType::Bool, "GetBool");
  return p && p->b;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (auto* p = Parameter(name, AnimatorParameterType::Int, "SetInteger")) p->i = value;
}
int Animator::GetInteger(std::string_view name) const {
  const auto* p = Parameter(name, AnimatorParameterType::Int, "GetInteger");
  return p ? p->i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (auto* p = Parameter(name, AnimatorParameterType::Float, "SetFloat")) p->f = value;
}
float Animator::GetFloat(std::string_view name) const {
  const auto* p = Parameter(name, AnimatorParameterType::Float, "GetFloat");
  return p ? p->f : 0.f;
}

const std::string& Animator::CurrentStateName() const {
  // Static, because the method returns a reference and needs a string that outlives the call when
  // there is no current state.
  static const std::string none;
  if (!controller || current_ < 0) return none;
  return controller->States()[static_cast<size_t>(current_)].name;
}

bool Animator::IsInState(std::string_view stateName) const {
  return current_ >= 0 && CurrentStateName() == stateName;
}

float Animator::CurrentStateNormalizedTime() const {
  return current_ >= 0 ? static_cast<float>(playback_.NormalizedTime()) : 0.f;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  int index = controller ? controller->FindState(stateName) : -1;
  if (index < 0) {
    Log::Warning("Animator.Play on '" + gameObject()->name() + "': no state named '" + std::string(stateName) + "'");
    return;
  }
  EnterState(index, normalizedTime);
}

// Needs a controller and a valid state index. Clearing stepped_ keeps the old state's step range
// from satisfying an exit time of the new state.
void Animator::EnterState(int index, float normalizedTime) {
  current_ = index;
  const AnimatorState& state = controller->States()[static_cast<size_t>(index)];
  playback_.Start(state.clip, *gameObject(), warned_);
  // Must follow Start, which resets the time and supplies the clip whose length is used here. A
  // normalized time of 0.5 in a 4 second clip begins at 2 seconds.
  playback_.SetTime(normalizedTime * playback_.EffectiveLength());
  stepped_ = false;
}

void Animator::OnEnable() {
  detail::AnimationService::Get().Add(*this);
  EnsureParameters();
  // Triggers left over from before do not fire into the fresh start.
  if (controller) {
    for (size_t i = 0; i < parameters_.size(); ++i) {
      if (controller->Parameters()[i].type == AnimatorParameterType::Trigger) parameters_[i].b = false;
    }
    EnterState(controller->DefaultState(), 0);
  }
}

void Animator::OnDisable() { detail::AnimationService::Get().Remove(*this); }

// All conditions must hold, and an empty list does, which lets a transition depend on its exit
// time alone. Triggers and bools are both read from b. Ints are converted to float, since the
// threshold is a float.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const ParameterValue& v = parameters_[static_cast<size_t>(c.parameter)];
    AnimatorParameterType type = controller->Parameters()[static_cast<size_t>(c.parameter)].type;
    float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: holds = v.b; break;
      case AnimatorConditionMode::IfNot: holds = !v.b; break;
      case AnimatorConditionMode::Greater: holds = number > c.threshold; break;
      case AnimatorConditionMode::Less: holds = number < c.threshold; break;
      case AnimatorConditionMode::Equals: holds = number == c.threshold; break;
      case AnimatorConditionMode::NotEqual: holds = number != c.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t) const {
  if (!t.hasExitTime) return true;
  if (!stepped_) return false;
  const AnimationClip* clip = playback_.Clip();
  // Without looping, the normalized time keeps growing past 1, so an exit time of 1.5 is reached
  // half a clip length after the end.
  if (!clip || !clip->IsLooping()) return playback_.NormalizedTime() >= t.exitTime;
  // A looping state passes its exit time once per loop: did the last step pass e, e+1, ...?
  double k = std::max(0.0, std::ceil(stepFrom_ - t.exitTime));
  // The first pass at or after the step's start. With exit time 0.75 and a step from 1.6 to 1.8, k
  // is ceil(0.85) = 1 and the pass at 1.75 lies inside the step. From 1.8 to 1.9, k is 2 and 2.75
  // is still ahead.
  double at = t.exitTime + k;
  // The start belongs to the step before, which already counted it as its end. Only the first step
  // after entering a state has no such predecessor.
  if (at == stepFrom_ && !stepIncludesStart_) at += 1;
  return at <= stepTo_;
}

// Takes at most one transition per call: the first that qualifies wins, so file order is priority.
bool Animator::TakeTransition() {
  const auto& transitions = controller->Transitions();
  // Any-state transitions come first, then the current state's own, in file order.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : transitions) {
      bool fromAny = t.from == AnimatorTransition::ANY_STATE;
      if (pass == 0 ? !fromAny : t.from != current_) continue;
      if (fromAny && t.to == current_ && !t.canTransitionToSelf) continue;
      if (!ExitTimeReached(t) || !ConditionsHold(t)) continue;
      // Triggers are used up only by the transition that is taken. One that matches no transition
      // yet stays set for later frames.
      for (const AnimatorCondition& c : t.conditions) {
        if (controller->Parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger) {
          parameters_[static_cast<size_t>(c.parameter)].b = false;
        }
      }
      EnterState(t.to, 0);
      return true;
    }
  }
  return false;
}

void Animator::Advance(float dt) {
  if (!controller) return;
  EnsureParameters();
  if (current_ < 0) EnterState(controller->DefaultState(), 0);
  // Comes before the step, so an exit time passed in this frame leads to the next state in the
  // next frame, after this step's events have fired.
  TakeTransition();
  const AnimatorState& state = controller->States()[static_cast<size_t>(current_)];
  // Read before the step, because curves and events inside it can restart the playback and so
  // change the generation.
  std::uint32_t generation = playback_.Generation();
  double from = playback_.NormalizedTime();
  bool first = !playback_.Started();
  playback_.Advance(static_cast<double>(dt) * speed * state.speed, *this);
  // An event that jumped to another state leaves that state's fresh start alone.
  if (playback_.Generation() == generation) {
    stepped_ = true;
    stepIncludesStart_ = first;
    stepFrom_ = from;
    stepTo_ = playback_.NormalizedTime();
  }
}

}  // namespace Engine
