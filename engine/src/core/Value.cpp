// Lenient conversions between the kinds of value an authored call may carry.
#include "engine/Value.h"

#include <cstdlib>

namespace Engine {

// Converts a value of whatever kind to the type a caller wants, testing the kinds in turn. No
// error is reported: text that does not parse and kinds not listed give false, 0 or an empty
// string.
bool ValueToBool(const Value& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* i = std::get_if<int>(&v)) return *i != 0;
  if (auto* f = std::get_if<float>(&v)) return *f != 0.f;
  // Only these exact spellings are true; "True" and "2" are false, though the int 2 is true.
  if (auto* s = std::get_if<std::string>(&v)) return *s == "true" || *s == "1";
  return false;
}

int ValueToInt(const Value& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (auto* i = std::get_if<int>(&v)) return *i;
  // Drops the fraction: 2.9 becomes 2 and -2.9 becomes -2.
  if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
  // Reads leading digits: "12px" gives 12, while "abc" and "true" give 0.
  if (auto* s = std::get_if<std::string>(&v)) return std::atoi(s->c_str());
  return 0;
}

float ValueToFloat(const Value& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1.f : 0.f;
  if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
  if (auto* f = std::get_if<float>(&v)) return *f;
  if (auto* s = std::get_if<std::string>(&v)) return std::strtof(s->c_str(), nullptr);
  return 0.f;
}

std::string ValueToString(const Value& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
  // Writes six decimals: 0.5 becomes "0.500000".
  if (auto* f = std::get_if<float>(&v)) return std::to_string(*f);
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return {};
}

}  // namespace Engine
