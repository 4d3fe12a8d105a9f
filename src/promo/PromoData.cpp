// The stored form of the promotion entry.
#include "promo/PromoData.h"

#include "engine/XmlRecord.h"

namespace Zorvan::FirebaseUtils {

// Ties each field of the promotion entry to the element name it is stored under; changing a string
// breaks the match with entries already stored.
void PromoData::Schema(Engine::XmlSchema<PromoData>& s) {
  s.Root("PromoData");
  s.Element("name", &PromoData::name);
  s.Element("graphicsLink", &PromoData::graphicsLink);
  s.Element("graphicsLocalPath", &PromoData::graphicsLocalPath);
  s.Element("storeLink", &PromoData::storeLink);
  s.Element("version", &PromoData::version);
}

}  // namespace Zorvan::FirebaseUtils
