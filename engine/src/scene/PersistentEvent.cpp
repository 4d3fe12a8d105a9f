// Authored calls: resolved by component type name and operation name when raised.
#include "engine/PersistentEvent.h"

#include "engine/Log.h"
#include "engine/TypeRegistry.h"

namespace Engine {

// Raises an event by running its authored calls and then its listeners. Read checks every <call>
// against the real objects, so a wrong name is reported when the file loads; Invoke still looks up
// component and operation by name each time and keeps no pointer to either. Copy points the
// targets into the cloned tree. In both Read and Invoke a call that does not resolve is skipped
// and the others go on.
void PersistentEvent::Invoke(const Value& argument) {
  // Copy: a call may change this event (a button rebuilt by its handler).
  std::vector<PersistentCall> calls = calls_;
  for (const PersistentCall& call : calls) {
    GameObject* target = call.target.Get();
    // A target that is none is passed over without a log, unlike a missing component or operation.
    if (!target) continue;
    Component* component = target->GetComponent(call.component);
    if (!component) {
      Log::Error("Persistent call: '" + target->name() + "' has no " + call.component);
      continue;
    }
    MethodFn fn = FindMethod(*component, call.method);
    if (!fn) {
      Log::Error("Persistent call: " + call.component + " has no operation " + call.method);
      continue;
    }
    // An argument written in the file wins over the raised one, which gets through only where the
    // call has none.
    fn(std::holds_alternative<std::monostate>(call.argument) ? argument : call.argument);
  }
  listeners_.Invoke(argument);
}

// Replaces the calls already there. Good calls are kept even if others fail, and the result is
// false if one did.
bool FieldTraits<PersistentEvent>::Read(const FieldNode& n, PersistentEvent& v, LoadContext& c) {
  v.Calls().clear();
  bool ok = true;
  for (const FieldNode& call : n.children) {
    if (call.name != "call") {
      c.Error(call, "expected <call>");
      ok = false;
      continue;
    }
    const std::string* target = call.Attribute("target");
    const std::string* component = call.Attribute("component");
    const std::string* method = call.Attribute("method");
    if (!target || !component || !method) {
      c.Error(call, "a call needs target, component and method");
      ok = false;
      continue;
    }
    // Needs the file's objects to exist, which holds because the scene builder reads fields after
    // making all objects.
    GameObject* go = c.ResolveObject(*target);
    if (!go) {
      c.Error(call, "no object at path '" + *target + "'");
      ok = false;
      continue;
    }
    Component* comp = go->GetComponent(*component);
    if (!comp) {
      c.Error(call, "'" + go->name() + "' has no component " + *component);
      ok = false;
      continue;
    }
    if (!FindMethod(*comp, *method)) {
      c.Error(call, *component + " has no operation " + *method);
      ok = false;
      continue;
    }
    PersistentCall pc{go, *component, *method, {}};
    if (const std::string* arg = call.Attribute("arg")) {
      const std::string* type = call.Attribute("argType");
      std::string kind = type ? *type : "string";
      // A missing or unknown argType leaves the text as a string. For bool just "true" counts as
      // true, so "1" is false here, though a bool field accepts it.
      if (kind == "int") pc.argument = ValueToInt(*arg);
      else if (kind == "float") pc.argument = ValueToFloat(*arg);
      else if (kind == "bool") pc.argument = (*arg == "true");
      else pc.argument = *arg;
    }
    v.Calls().push_back(std::move(pc));
  }
  return ok;
}

void FieldTraits<PersistentEvent>::Copy(const PersistentEvent& a, PersistentEvent& b, CopyContext& c) {
  b.Calls() = a.Calls();
  for (PersistentCall& call : b.Calls()) {
    // Remap gives the clone's own object for a target inside the copied tree and the same object
    // for one outside, so a copied button calls its own copy's parts.
    call.target = static_cast<GameObject*>(c.Remap(call.target.Get()));
  }
}

}  // namespace Engine
