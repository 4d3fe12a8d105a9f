// Shared parsing of the catalogue components.
#include "promo/ZorvanExtension.h"

#include "promo/CatalogueResponse.h"

namespace Zorvan::Api {

// Forwards to the catalogue's own parser; the returned node points into `document`, which the
// caller must keep while using the node.
pugi::xml_node ZorvanExtension::getResponseFromXml(const std::string& text,
                                                   pugi::xml_document& document,
                                                   std::string* error) {
  return CatalogueResponse::Parse(text, document, error);
}

}  // namespace Zorvan::Api
