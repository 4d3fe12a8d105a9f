// What the remote-database client keeps between runs, under "FirebaseData".
#pragma once

#include <optional>

#include "promo/PromoData.h"

namespace Zorvan::FirebaseUtils {

struct PrefsData {
  std::optional<PromoData> promoData;  // none until a promotion was read

  static void Schema(Engine::XmlSchema<PrefsData>& s);
};

}  // namespace Zorvan::FirebaseUtils
