// Catalogue entries and their icons.
#include "promo/AppInfo.h"

#include "engine/Log.h"

namespace Zorvan::Api {

AppInfo::AppInfo(std::string packageName, std::string appName, std::string appIconURL,
                 std::optional<StoreInfo> store)
    : packageName(std::move(packageName)),
      appName(std::move(appName)),
      appIconURL(std::move(appIconURL)),
      store(std::move(store)) {}

AppInfo::AppInfo(const AppInfo& other)
    : packageName(other.packageName),
      appName(other.appName),
      appIconURL(other.appIconURL),
      store(other.store),
      iconTexture(other.iconTexture),
      isUpdated(other.isUpdated) {}

AppInfo& AppInfo::operator=(const AppInfo& other) {
  if (this == &other) return *this;
  packageName = other.packageName;
  appName = other.appName;
  appIconURL = other.appIconURL;
  store = other.store;
  iconTexture = other.iconTexture;
  isUpdated = other.isUpdated;
  return *this;
}

void AppInfo::SetIconTexture(std::shared_ptr<Engine::Texture> texture) {
  iconTexture = std::move(texture);
  OnIconWasLoaded.Invoke(*this, EventArgs{});
}

std::shared_ptr<Engine::Sprite> AppInfo::IconSprite() const {
  if (!iconTexture) {
    Engine::Log::Warning("IconTexture is null");
    return nullptr;
  }
  return Engine::Sprite::Create(iconTexture,
                                Engine::Rect{0, 0, static_cast<float>(iconTexture->width()),
                                             static_cast<float>(iconTexture->height())},
                                {0.5f, 0.5f});
}

}  // namespace Zorvan::Api
