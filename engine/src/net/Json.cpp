// Bounded JSON parsing: the library has no depth limit of its own, so the nesting is counted
// on the raw text first.
#include "engine/Json.h"

namespace Engine {

namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// The deepest nesting of arrays and objects, outside strings.
int NestingDepth(std::string_view text, int stopAbove) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > stopAbove) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, JsonLimits limits,
                                        std::string* error) {
  if (text.size() > limits.maxBytes) {
    SetError(error, "JSON larger than " + std::to_string(limits.maxBytes) + " bytes");
    return std::nullopt;
  }
  if (NestingDepth(text, limits.maxDepth) > limits.maxDepth) {
    SetError(error, "JSON nested deeper than " + std::to_string(limits.maxDepth) + " levels");
    return std::nullopt;
  }
  nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (document.is_discarded()) {
    SetError(error, "Malformed JSON");
    return std::nullopt;
  }
  return document;
}

}  // namespace Engine
