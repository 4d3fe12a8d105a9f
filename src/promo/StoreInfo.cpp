// Store entries of the catalogue.
#include "promo/StoreInfo.h"

#include "engine/Log.h"
#include "engine/XmlRecord.h"

namespace Zorvan::Api {

// Builds store entries and maps them to their stored form; both constructors log the resulting
// kind as a number.
StoreInfo::StoreInfo() {
  Engine::Log::Info("StoreInfo() 1: " + std::to_string(static_cast<int>(storeType)));
}

// The kind is declared first and so initialised first, which lets the comparison read `name`
// before it is moved away.
StoreInfo::StoreInfo(std::string name, std::string link)
    : storeType(name == "App Store" ? StoreTypes::APP_STORE : StoreTypes::GOOGLE_PLAY),
      storeName(std::move(name)),
      storeUrl(std::move(link)) {
  Engine::Log::Info("StoreInfo() 2: " + std::to_string(static_cast<int>(storeType)));
}

void StoreInfo::Schema(Engine::XmlSchema<StoreInfo>& s) {
  s.Root("StoreInfo");
  s.Element("StoreType", &StoreInfo::storeType);
  s.Element("StoreName", &StoreInfo::storeName);
  s.Element("StoreUrl", &StoreInfo::storeUrl);
}

}  // namespace Zorvan::Api
