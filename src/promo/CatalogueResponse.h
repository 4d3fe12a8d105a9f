// Reading the catalogue service's answer: the "response" document, its store lists and texts.
#pragma once

#include <optional>
#include <string>

#include <pugixml.hpp>

#include "promo/StoreInfo.h"

namespace Zorvan::Api {

class CatalogueResponse {
 public:
  // Answers and their lists are bounded: a larger body or longer list is cut or refused.
  static constexpr std::size_t MAX_BODY_BYTES = 1024 * 1024;
  static constexpr int MAX_PROMOTED = 200;
  static constexpr int MAX_STORES = 16;

  // Parses the text; the "response" element, or none with the reason in `error`.
  static pugi::xml_node Parse(const std::string& text, pugi::xml_document& document,
                              std::string* error);
  // The first entry of a "Store" list that is not named "App Store"; none when there is none.
  static std::optional<StoreInfo> PlatformStore(pugi::xml_node storeList);
  // The text of a child element, trimmed; empty when it is missing.
  static std::string ChildText(pugi::xml_node node, const char* name);
};

}  // namespace Zorvan::Api
