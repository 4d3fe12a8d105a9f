// JSON from outside (web responses): bounded in size and nesting before it is parsed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

struct JsonLimits {
  std::size_t maxBytes = 64 * 1024;
  int maxDepth = 32;
};

// The document, or none with the reason in `error` (too large, too deep, malformed).
std::optional<nlohmann::json> ParseJson(std::string_view text, JsonLimits limits = {},
                                        std::string* error = nullptr);

}  // namespace Engine
