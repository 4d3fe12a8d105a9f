// One application of the maker's catalogue: its package, name, icon and store page.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Event.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "promo/StoreInfo.h"

namespace Zorvan::Api {

class AppInfo {
 public:
  // What OnIconWasLoaded passes beside the application: nothing yet.
  struct EventArgs {};
  using IconLoaded = Engine::Event<AppInfo&, const EventArgs&>;

  AppInfo() = default;
  AppInfo(std::string package, std::string name, std::string iconPath,
          std::optional<StoreInfo> storeInfo);
  virtual ~AppInfo() = default;
  // A copy describes the same application; the listeners of the original stay with it.
  AppInfo(const AppInfo& other);
  AppInfo& operator=(const AppInfo& other);

  const std::string& PackageName() const { return packageName; }
  const std::string& AppName() const { return appName; }
  // A path on the catalogue's resources host.
  const std::string& AppIconURL() const { return appIconURL; }
  // None when the catalogue lists no store of this platform.
  const StoreInfo* Store() const { return store ? &*store : nullptr; }
  const std::shared_ptr<Engine::Texture>& IconTexture() const { return iconTexture; }
  // Stores the loaded icon and raises OnIconWasLoaded.
  void SetIconTexture(std::shared_ptr<Engine::Texture> texture);
  // The whole icon as a sprite with its pivot at the centre; none (logged) before it is loaded.
  std::shared_ptr<Engine::Sprite> IconSprite() const;
  bool IsUpdated() const { return isUpdated; }
  void SetIsUpdated(bool updated) { isUpdated = updated; }

  IconLoaded OnIconWasLoaded;

 protected:
  std::string packageName;
  std::string appName;
  std::string appIconURL;
  std::optional<StoreInfo> store;
  std::shared_ptr<Engine::Texture> iconTexture;
  bool isUpdated = false;
};

}  // namespace Zorvan::Api
