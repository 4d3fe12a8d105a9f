// The maker's catalogue client: this application's own entry (name, icon, store page), and the
// icons of catalogue entries, loaded and sized for the screen.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "promo/AppInfo.h"

namespace Zorvan::Api {

class AppInstaller;

class ZorvanApi : public Engine::Component {
 public:
  static constexpr const char* API_VERSION = "v2";
  static constexpr double TIME_OUT_LIMIT = 60.0;  // seconds of real time
  static constexpr bool UPDATE_ON_START = true;
  // Icons are pictures of a few hundred pixels: larger bodies are refused.
  static constexpr std::size_t MAX_ICON_BYTES = 4 * 1024 * 1024;

  ~ZorvanApi() override;

  // Creates the persistent object "ZorvanApi" on first use and starts the update.
  static ZorvanApi* Instance();
  // The parsed entry of this application, or none.
  const AppInfo* CurrentApp() const { return currentApp.get(); }
  // The install-reward tracker, created on first use as a child of this object.
  AppInstaller* Installer();
  // Loads the icon of `app`, resized to textureSize × textureSize, into the entry (which raises
  // its OnIconWasLoaded). An entry dropped meanwhile gets nothing.
  void LoadIcon(const std::shared_ptr<AppInfo>& app, int textureSize = 200);

 protected:
  void Awake() override;

 private:
  Engine::Routine UpdateRoutine();
  Engine::Routine IconRoutine(std::weak_ptr<AppInfo> app, std::string iconPath, int textureSize);
  void ParseResponse(const std::string& text);

  static ZorvanApi* instance;
  AppInstaller* installer = nullptr;
  std::shared_ptr<AppInfo> currentApp;
};

}  // namespace Zorvan::Api
