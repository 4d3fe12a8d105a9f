// Components: enabled flag, type name and the routine shortcuts.
#include "engine/Component.h"

#include "RuntimeState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"

namespace Engine {

// Passes a component's requests on to the current runtime: enabled changes go to its lifecycle,
// coroutine calls to its routines. Without a runtime, SetEnabled still stores the flag,
// StartCoroutine returns an empty handle and the stop calls do nothing.
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

// The static empty string keeps the returned reference valid when there is no type info.
const std::string& Component::TypeName() const {
  static const std::string none;
  return typeInfo_ ? typeInfo_->name : none;
}

// The flag is stored before the lifecycle is called because EnableComponent tests it. On an
// inactive object nothing else happens here; the lifecycle reads the flag when the object is
// activated later.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  auto* runtime = Runtime::CurrentOrNull();
  if (!runtime || !gameObject_ || !gameObject_->ActiveInHierarchy()) return;
  if (enabled) runtime->GetState().lifecycle.EnableComponent(*this);
  else runtime->GetState().lifecycle.DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine, std::string name) {
  auto* runtime = Runtime::CurrentOrNull();
  if (!runtime || !routine.Valid()) return {};
  return runtime->GetState().routines.Start(*this, std::move(routine), std::move(name));
}

void Component::StopCoroutine(RoutineHandle handle) {
  if (auto* runtime = Runtime::CurrentOrNull()) runtime->GetState().routines.Stop(handle);
}

void Component::StopCoroutine(std::string_view name) {
  if (auto* runtime = Runtime::CurrentOrNull()) runtime->GetState().routines.Stop(*this, name);
}

void Component::StopAllCoroutines() {
  if (auto* runtime = Runtime::CurrentOrNull()) runtime->GetState().routines.StopAll(*this);
}

}  // namespace Engine
