// The catalogue's XML answer.
#include "promo/CatalogueResponse.h"

#include "engine/FloatFormat.h"
#include "engine/XmlRecord.h"

namespace Zorvan::Api {

pugi::xml_node CatalogueResponse::Parse(const std::string& text, pugi::xml_document& document,
                                        std::string* error) {
  pugi::xml_node root;
  if (text.size() > MAX_BODY_BYTES) {
    if (error) *error = "catalogue answer larger than " + std::to_string(MAX_BODY_BYTES) + " bytes";
    return {};
  }
  // The bounded reader of stored records: depth and size limits, one root named "response".
  if (!Engine::XmlDetail::ParseDocument(document, text, "response", root, error)) return {};
  return root;
}

std::optional<StoreInfo> CatalogueResponse::PlatformStore(pugi::xml_node storeList) {
  int seen = 0;
  // The entries' own element names are not checked: only what they hold is read.
  for (pugi::xml_node entry = storeList.first_child(); entry && seen < MAX_STORES;
       entry = entry.next_sibling()) {
    if (entry.type() != pugi::node_element) continue;
    ++seen;
    std::string name = ChildText(entry, "StoreName");
    if (name == "App Store") continue;
    return StoreInfo(std::move(name), ChildText(entry, "StoreLink"));
  }
  return std::nullopt;
}

std::string CatalogueResponse::ChildText(pugi::xml_node node, const char* name) {
  return std::string(Engine::TrimXmlSpace(node.child(name).text().as_string()));
}

}  // namespace Zorvan::Api
