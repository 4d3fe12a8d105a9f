// Catalogue entries and their icons.
#include "promo/AppInfo.h"

#include "engine/Log.h"

namespace Zorvan::Api {

// Holds the data of one catalogue application and turns its loaded icon into a sprite.
// SetIconTexture has to come before IconSprite, which otherwise gives none.
AppInfo::AppInfo(std::string package, std::string name, std::string iconPath,
                 std::optional<StoreInfo> storeInfo)
    : packageName(std::move(package)),
      appName(std::move(name)),
      appIconURL(std::move(iconPath)),
      store(std::move(storeInfo)) {}

// OnIconWasLoaded is left out on purpose, so the copy starts without listeners; a new field must
// be added here and in the assignment.
AppInfo::AppInfo(const AppInfo& other)
    : packageName(other.packageName),
      appName(other.appName),
      appIconURL(other.appIconURL),
      store(other.store),
      iconTexture(other.iconTexture),
      isUpdated(other.isUpdated) {}

// The target keeps its own listeners.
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
  // Raised after the texture is stored, so a listener can already call IconSprite.
  OnIconWasLoaded.Invoke(*this, EventArgs{});
}

std::shared_ptr<Engine::Sprite> AppInfo::IconSprite() const {
  if (!iconTexture) {
    Engine::Log::Warning("IconTexture is null");
    return nullptr;
  }
  // A 64 by 64 texture gives the rectangle 0, 0, 64, 64 with its pivot at 32, 32.
  return Engine::Sprite::Create(iconTexture,
                                Engine::Rect{0, 0, static_cast<float>(iconTexture->width()),
                                             static_cast<float>(iconTexture->height())},
                                {0.5f, 0.5f});
}

}  // namespace Zorvan::Api
