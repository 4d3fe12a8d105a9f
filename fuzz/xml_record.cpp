// Any text either reads as a record or is refused with a message; what reads writes back stably.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "../tests/engine/xml/SampleRecords.h"
#include "engine/XmlRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto progress = Engine::XmlRead<Sample::Progress>(text, &error);
  if (!progress) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  std::string written = Engine::XmlWrite(*progress);
  auto again = Engine::XmlRead<Sample::Progress>(written, &error);
  if (!again || Engine::XmlWrite(*again) != written) std::abort();
  return 0;
}
