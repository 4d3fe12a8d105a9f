// Looking a held text up once, with its default.
#include "localization/LocalizedString.h"

#include <optional>

#include "localization/LocalizationManager.h"

namespace Zorvan::Utils::Localization {

const std::string& LocalizedString::Text() {
  if (!loaded) Load();
  return text;
}

void LocalizedString::SetResourceId(std::string id) {
  if (id == resourceId) return;
  resourceId = std::move(id);
  loaded = false;
}

void LocalizedString::Load() {
  // No identifier means the default alone was meant; asking for "" would only log a miss.
  std::optional<std::string> value;
  if (!resourceId.empty())
    value = LocalizationManager::Instance()->GetStringFromResources(resourceId);
  text = value ? std::move(*value) : defaultString;
  loaded = true;
}

}  // namespace Zorvan::Utils::Localization
