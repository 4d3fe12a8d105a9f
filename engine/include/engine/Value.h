// A small dynamic value: the argument of a persistent call or of an animation event.
#pragma once

#include <string>
#include <variant>

namespace Engine {

using Value = std::variant<std::monostate, bool, int, float, std::string>;

// Conversions used when a stored argument is handed to an operation of another type.
bool ValueToBool(const Value& v);
int ValueToInt(const Value& v);
float ValueToFloat(const Value& v);
std::string ValueToString(const Value& v);

template <class T>
T ValueAs(const Value& v) {
  if constexpr (std::is_same_v<T, bool>) return ValueToBool(v);
  else if constexpr (std::is_same_v<T, int>) return ValueToInt(v);
  else if constexpr (std::is_same_v<T, float>) return ValueToFloat(v);
  else if constexpr (std::is_same_v<T, double>) return ValueToFloat(v);
  else return ValueToString(v);
}

}  // namespace Engine
