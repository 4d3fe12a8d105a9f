// Readable names for parameterised tests: the case's own words as its test name, and the same
// words where the test lists show its parameter (instead of the parameter's bytes).
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace TestSupport {

// "a tall window: the height decides" becomes "a_tall_window_the_height_decides": letters and
// digits kept, every other run of characters one underscore, as test names allow.
inline std::string ParamName(std::string_view words) {
  std::string name;
  for (const char c : words) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "unnamed" : name;
}

}  // namespace TestSupport
