// The stored form of the remote-database client's record.
#include "promo/PrefsData.h"

#include "engine/XmlRecord.h"

namespace Zorvan::FirebaseUtils {

void PrefsData::Schema(Engine::XmlSchema<PrefsData>& s) {
  s.Root("PrefsData");
  s.Element("promoData", &PrefsData::promoData);
}

}  // namespace Zorvan::FirebaseUtils
