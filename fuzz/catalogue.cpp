// Any text either reads as a catalogue answer (its stores and promoted entries walked as the
// clients walk them) or is refused with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "promo/CatalogueResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  using Zorvan::Api::CatalogueResponse;
  pugi::xml_document document;
  std::string error;
  pugi::xml_node response = CatalogueResponse::Parse(text, document, &error);
  if (!response) {
    if (error.empty()) std::abort();
    return 0;
  }
  CatalogueResponse::PlatformStore(response.child("Store"));
  int read = 0;
  for (pugi::xml_node item = response.child("Promoted").first_child();
       item && read < CatalogueResponse::MAX_PROMOTED; item = item.next_sibling(), ++read) {
    CatalogueResponse::PlatformStore(item.child("Store"));
    CatalogueResponse::ChildText(item, "PackageName");
    CatalogueResponse::ChildText(item, "RewardCount");
  }
  return 0;
}
