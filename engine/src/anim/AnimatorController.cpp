// State-machine files: parameters, states with clips, transitions with conditions.
#include "engine/AnimatorController.h"

#include "AnimFileReader.h"
#include "AnimationService.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"

namespace Engine {
namespace {

// Turns the text of a state-machine file into a controller whose transitions and conditions refer
// to states and parameters by index. Parse reads in two passes, declarations first and transitions
// second, because the readers resolve names through FindState and FindParameter on the half-built
// controller. Mistakes are reported to the shared reader and parsing goes on where it can, so one
// load can show several of them. A failed reader then discards the whole result. Load goes through
// the animation service when a runtime exists and reads the file directly otherwise.
constexpr std::string_view ANY = "*";

bool ReadParameter(const FieldNode& node, AnimatorParameter& p, detail::AnimFileReader& reader) {
  bool ok = reader.CheckAttributes(node, {"name", "type", "default"});
  const std::string* name = reader.Text(node, "name", true);
  const std::string* type = reader.Text(node, "type", true);
  if (!name || !type) return false;
  p.name = *name;
  if (*type == "bool") p.type = AnimatorParameterType::Bool;
  else if (*type == "trigger") p.type = AnimatorParameterType::Trigger;
  else if (*type == "int") p.type = AnimatorParameterType::Int;
  else if (*type == "float") p.type = AnimatorParameterType::Float;
  else {
    reader.Error(node, "unknown parameter type '" + *type + "' (bool, trigger, int or float)");
    return false;
  }
  switch (p.type) {
    // The read stands before "&& ok" so that it still runs, and can report its own mistake, after
    // an earlier check has failed. The same order is used for the other types.
    case AnimatorParameterType::Bool: ok = reader.Bool(node, "default", p.defaultBool, false) && ok; break;
    case AnimatorParameterType::Int: ok = reader.Int(node, "default", p.defaultInt, false) && ok; break;
    case AnimatorParameterType::Float: ok = reader.Float(node, "default", p.defaultFloat, false) && ok; break;
    case AnimatorParameterType::Trigger:
      if (node.Attribute("default")) {
        reader.Error(node, "a trigger has no default");
        ok = false;
      }
      break;
  }
  return ok;
}

// The type of the named parameter decides which attributes are allowed, so the parameter has to be
// resolved before mode and value are looked at.
bool ReadCondition(const FieldNode& node, const AnimatorController& c, AnimatorCondition& out,
                   detail::AnimFileReader& reader) {
  bool ok = reader.CheckAttributes(node, {"parameter", "mode", "value"});
  const std::string* name = reader.Text(node, "parameter", true);
  if (!name) return false;
  out.parameter = c.FindParameter(*name);
  if (out.parameter < 0) {
    reader.Error(node, "unknown parameter '" + *name + "'");
    return false;
  }
  const AnimatorParameter& p = c.Parameters()[static_cast<size_t>(out.parameter)];
  const std::string* mode = reader.Text(node, "mode", false);
  switch (p.type) {
    case AnimatorParameterType::Trigger:
      if (mode || node.Attribute("value")) {
        reader.Error(node, "a trigger condition takes no mode or value");
        return false;
      }
      // A trigger is stored as a plain If, since the animator keeps its state in the same flag as
      // a bool.
      out.mode = AnimatorConditionMode::If;
      return ok;
    case AnimatorParameterType::Bool: {
      if (mode) {
        reader.Error(node, "a bool condition takes a value (true or false), not a mode");
        return false;
      }
      bool value = true;
      if (!reader.Bool(node, "value", value, true)) return false;
      // The value is folded into the mode, so a bool condition with value false becomes IfNot and
      // needs no threshold.
      out.mode = value ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot;
      return ok;
    }
    case AnimatorParameterType::Int:
    case AnimatorParameterType::Float: {
      if (!mode) {
        reader.Error(node, "a number condition needs a mode (greater, less, equals or notEqual)");
        return false;
      }
      if (*mode == "greater") out.mode = AnimatorConditionMode::Greater;
      else if (*mode == "less") out.mode = AnimatorConditionMode::Less;
      else if (*mode == "equals") out.mode = AnimatorConditionMode::Equals;
      else if (*mode == "notEqual") out.mode = AnimatorConditionMode::NotEqual;
      else {
        reader.Error(node, "unknown mode '" + *mode + "' (greater, less, equals or notEqual)");
        return false;
      }
      // Int parameters get a float threshold too; the animator converts the int before comparing.
      return reader.Float(node, "value", out.threshold, true) && ok;
    }
  }
  return false;
}

// Unknown states and bad conditions only clear ok, so the rest of the transition is still checked.
// The caller keeps the transition only when true is returned.
bool ReadTransition(const FieldNode& node, const AnimatorController& c, AnimatorTransition& t,
                    detail::AnimFileReader& reader) {
  bool ok = reader.CheckAttributes(node, {"from", "to", "exitTime", "toSelf"});
  const std::string* from = reader.Text(node, "from", true);
  const std::string* to = reader.Text(node, "to", true);
  if (!from || !to) return false;
  if (*from == ANY) {
    t.from = AnimatorTransition::ANY_STATE;
  } else if ((t.from = c.FindState(*from)) < 0) {
    reader.Error(node, "unknown state '" + *from + "'");
    ok = false;
  }
  if ((t.to = c.FindState(*to)) < 0) {
    reader.Error(node, "unknown state '" + *to + "'");
    ok = false;
  }
  if (node.Attribute("exitTime")) {
    // A separate flag, because 0 is a valid exit time and cannot stand for "none".
    t.hasExitTime = true;
    if (!reader.Float(node, "exitTime", t.exitTime, true)) ok = false;
    else if (t.exitTime < 0) {
      reader.Error(node, "the exit time cannot be negative");
      ok = false;
    }
  }
  ok = reader.Bool(node, "toSelf", t.canTransitionToSelf, false) && ok;
  for (const FieldNode& child : node.children) {
    if (child.name != "condition") {
      reader.Error(child, "unknown element in a transition (expected <condition>)");
      ok = false;
      continue;
    }
    AnimatorCondition cond;
    if (ReadCondition(child, c, cond, reader)) t.conditions.push_back(cond);
    else ok = false;
  }
  // With neither, the transition would fire on the first Advance in its source state, as an empty
  // condition list holds. Testing ok first avoids a misleading second message when the only
  // condition failed to parse.
  if (ok && !t.hasExitTime && t.conditions.empty()) {
    reader.Error(node, "a transition needs a condition or an exit time");
    ok = false;
  }
  return ok;
}

// Gives "enemy" for "ai/enemy.states.xml". A file called just ".states.xml" keeps its full name,
// since the size must exceed the extension's, and so the result is not empty.
std::string BaseName(std::string_view file) {
  size_t slash = file.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
  constexpr std::string_view ext = ".states.xml";
  if (name.size() > ext.size() && name.substr(name.size() - ext.size()) == ext) name.remove_suffix(ext.size());
  return std::string(name);
}

}  // namespace

// Returns the position in declaration order, the number that transitions and the animator's
// current state store, or -1 when the name is unknown.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Returns an index that also addresses the animator's own value list, which is built in the same
// order, or -1 when the name is unknown.
int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Returns null if anything was reported to the reader. That is why results of checks such as
// CheckAttributes can be ignored along the way.
std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, std::string_view file) {
  detail::AnimFileReader reader(file);
  FieldNode root;
  if (!reader.ParseRoot(text, root, "states")) return nullptr;
  auto c = std::make_shared<AnimatorController>();
  reader.CheckAttributes(root, {"name", "default"});
  const std::string* name = reader.Text(root, "name", false);
  c->name_ = name ? *name : BaseName(file);

  // States and parameters first, so that transitions may come anywhere in the file.
  for (const FieldNode& child : root.children) {
    if (child.name == "parameter") {
      AnimatorParameter p;
      if (!ReadParameter(child, p, reader)) continue;
      if (c->FindParameter(p.name) >= 0) reader.Error(child, "parameter '" + p.name + "' declared twice");
      else c->parameters_.push_back(std::move(p));
    } else if (child.name == "state") {
      reader.CheckAttributes(child, {"name", "clip", "speed"});
      const std::string* stateName = reader.Text(child, "name", true);
      if (!stateName) continue;
      AnimatorState s;
      s.name = *stateName;
      // The star is reserved: a transition from it means any state, so a state of that name could
      // not be addressed.
      if (s.name.empty() || s.name == ANY) {
        reader.Error(child, "a state needs a name other than '*'");
        continue;
      }
      if (c->FindState(s.name) >= 0) {
        reader.Error(child, "state '" + s.name + "' declared twice");
        continue;
      }
      reader.Float(child, "speed", s.speed, false);
      // A state may have no clip. Its playback then counts a length of 1, so exit times are
      // measured in seconds of scaled time.
      if (const std::string* clip = reader.Text(child, "clip", false); clip && !clip->empty()) {
        s.clip = AnimationClip::Load(*clip);
        if (!s.clip) reader.Error(child, "clip not found or broken: " + *clip);
      }
      c->states_.push_back(std::move(s));
    } else if (child.name != "transition") {
      reader.Error(child, "unknown element in a state machine (expected <parameter>, <state> or <transition>)");
    }
  }
  for (const FieldNode& child : root.children) {
    if (child.name != "transition") continue;
    AnimatorTransition t;
    if (ReadTransition(child, *c, t, reader)) c->transitions_.push_back(std::move(t));
  }
  if (c->states_.empty()) reader.Error(root, "a state machine needs at least one <state>");
  if (const std::string* def = reader.Text(root, "default", false)) {
    // May store -1 for an unknown name, but the error reported next makes Parse return null, so no
    // caller receives such a controller.
    c->defaultState_ = c->FindState(*def);
    if (c->defaultState_ < 0) reader.Error(root, "unknown default state '" + *def + "'");
  }
  if (reader.Failed()) return nullptr;
  return c;
}

// Without a runtime there is no service to hold the cache, so each call reads and parses the file
// again.
std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view path) {
  if (Runtime::CurrentOrNull()) return detail::AnimationService::Get().Controller(path);
  return detail::ReadControllerResource(path);
}

namespace detail {

std::shared_ptr<AnimatorController> ReadControllerResource(std::string_view path) {
  std::string file = Resources::FindFile(path, ResourceKind::StateMachine);
  if (file.empty()) {
    Log::Error("State machine not found: " + std::string(path));
    return nullptr;
  }
  std::optional<std::string> text = ReadAnimFile(file);
  // Built from the requested path rather than the resolved file, so messages show what the caller
  // asked for. Parse also derives the default name from it: "ai/enemy" gives "enemy".
  std::string shown = std::string(path) + ".states.xml";
  if (!text) {
    Log::Error(shown + ": cannot be read");
    return nullptr;
  }
  return AnimatorController::Parse(*text, shown);
}

}  // namespace detail
}  // namespace Engine
