// Any text either parses as bounded JSON or is refused with a reason; what parses writes back to
// text that parses to the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto document = Engine::ParseJson(text, {}, &error);
  if (!document) {
    if (error.empty()) std::abort();
    return 0;
  }
  const std::string written = document->dump();
  auto again = Engine::ParseJson(written, {.maxBytes = written.size() + 1, .maxDepth = 32}, &error);
  if (!again || *again != *document) std::abort();
  return 0;
}
