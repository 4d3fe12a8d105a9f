// Registered component types and the execution-order table.
#include "engine/TypeRegistry.h"

#include <map>
#include <unordered_map>

#include "engine/Log.h"

namespace Engine {
namespace {

// Finds component descriptions by name or by C++ type, and execution orders by name. byName owns
// the descriptions and byType points into it, which works because map nodes do not move on
// insertion. Orders are kept apart from registration, so one can be set before its type is
// registered, and a name without one gives 0.
struct Registry {
  std::map<std::string, TypeInfo, std::less<>> byName;
  std::unordered_map<std::type_index, const TypeInfo*> byType;
  std::map<std::string, int, std::less<>> order;
};

// Built on first use, so registrations made by static initializers in other sources find it ready.
Registry& Get() {
  static Registry registry;
  return registry;
}

}  // namespace

void TypeRegistry::Register(TypeInfo info) {
  Registry& r = Get();
  // The name is copied because info is moved from below.
  std::string name = info.name;
  auto [it, inserted] = r.byName.emplace(name, std::move(info));
  if (!inserted) {
    Log::Error("Component type registered twice: " + name);
    return;
  }
  r.byType[it->second.type] = &it->second;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  Registry& r = Get();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  Registry& r = Get();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

void TypeRegistry::SetExecutionOrder(std::string_view typeName, int order) {
  Get().order[std::string(typeName)] = order;
}

int TypeRegistry::ExecutionOrder(std::string_view typeName) {
  Registry& r = Get();
  auto it = r.order.find(typeName);
  return it == r.order.end() ? 0 : it->second;
}

}  // namespace Engine
