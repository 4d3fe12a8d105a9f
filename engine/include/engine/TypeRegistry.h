// Component types by name: scene files create components by type name, persistent calls find
// them, and the execution-order table ranks their hooks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace Engine {

class Component;

struct TypeInfo {
  std::string name;
  std::type_index type;
  std::function<std::unique_ptr<Component>()> create;
};

class TypeRegistry {
 public:
  static void Register(TypeInfo info);
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(std::type_index type);

  // Lower orders run first (hooks of a scene load, starts, updates); the default is 0; equal
  // orders keep tree order.
  static void SetExecutionOrder(std::string_view typeName, int order);
  static int ExecutionOrder(std::string_view typeName);
};

template <class T>
struct ComponentRegistrar {
  explicit ComponentRegistrar(const char* name) {
    TypeRegistry::Register({name, typeid(T), [] { return std::unique_ptr<Component>(new T()); }});
  }
};

}  // namespace Engine

// Registers a component type under its own name; use inside the type's namespace, in its .cpp.
#define ENGINE_REGISTER_COMPONENT(Type) \
  static const ::Engine::ComponentRegistrar<Type> engineComponentRegistrar_##Type{#Type}
