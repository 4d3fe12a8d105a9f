// A button's click, a toggle's change: calls authored in scene files (object path, component
// type, operation name, at most one argument) plus listeners added in code.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Reflection.h"
#include "engine/Value.h"

namespace Engine {

struct PersistentCall {
  Handle<GameObject> target;
  std::string component;  // registered type name
  std::string method;     // named operation of that component
  Value argument;         // monostate: the event's own argument, if any, is passed
};

class PersistentEvent {
 public:
  // Runs the authored calls in order, then the code listeners.
  void Invoke(const Value& argument = {});
  Subscription AddListener(std::function<void(const Value&)> listener) { return listeners_.Add(std::move(listener)); }
  void RemoveListener(Subscription& s) { listeners_.Remove(s); }
  void RemoveAllListeners() { listeners_.Clear(); }
  std::vector<PersistentCall>& Calls() { return calls_; }
  const std::vector<PersistentCall>& Calls() const { return calls_; }

 private:
  std::vector<PersistentCall> calls_;
  Event<const Value&> listeners_;
};

// <onClick><call target="Canvas/PauseView" component="GameView" method="PauseBtnClick"
//   [arg="3" argType="int|float|bool|string"]/></onClick>
template <>
struct FieldTraits<PersistentEvent> {
  static bool Read(const FieldNode& n, PersistentEvent& v, LoadContext& c);
  static void Copy(const PersistentEvent& a, PersistentEvent& b, CopyContext& c);
};

}  // namespace Engine
