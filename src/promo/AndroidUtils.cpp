// Store addresses from the build's configuration.
#include "promo/AndroidUtils.h"

#include "engine/UriEscape.h"
#include "savedata/ServiceSettings.h"

namespace Zorvan::Api {

// Builds store addresses from the current service settings, putting the escaped package into the
// configured pattern.
std::string AndroidUtils::GetStoreURL(const std::string& appId) {
  std::string url = GuitarGame::SaveData::ServiceSettings::Current().storeUrlTemplate;
  const std::size_t at = url.find("{id}");
  if (appId.empty() || at == std::string::npos) return {};
  // The 4 is the length of "{id}"; only its first occurrence is replaced.
  return url.replace(at, 4, Engine::EscapeUriComponent(appId));
}

std::string AndroidUtils::GetMoreAppsURL() {
  return GuitarGame::SaveData::ServiceSettings::Current().moreAppsUrl;
}

}  // namespace Zorvan::Api
