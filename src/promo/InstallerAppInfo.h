// A promoted application as the install-reward tracker keeps it: its state on the way from the
// store page to a claimed reward, and the reward.
#pragma once

#include <span>
#include <string>

#include "engine/XmlEnumName.h"
#include "promo/AppInfo.h"

namespace Engine {
template <class T>
class XmlSchema;
}  // namespace Engine

namespace Zorvan::Api {

class InstallerAppInfo : public AppInfo {
 public:
  // Prepared: the player was sent to the store page; Collected: the reward was claimed.
  enum class AppState { Installed = 0, Prepared = 1, NotInstaled = 2, Collected = 3 };

  // A new entry is NotInstaled, with reward 0 and the default store.
  InstallerAppInfo();
  InstallerAppInfo(std::string package, std::string protocol, std::string name,
                   std::string iconPath, int reward, StoreInfo storeInfo);

  AppState State = AppState::NotInstaled;
  int RewardCount() const { return rewardCount; }
  // The address scheme that opens the application.
  const std::string& AppProtocol() const { return appProtocol; }
  // The last answer of the installed check.
  bool IsInstaled() const { return isInstalled; }
  void SetIsInstaled(bool installed) { isInstalled = installed; }
  bool isInstalledAlready = false;

  // One item of the stored list.
  static void Schema(Engine::XmlSchema<InstallerAppInfo>& s);

  friend std::span<const Engine::XmlEnumName<AppState>> XmlEnumNames(AppState) {
    static constexpr Engine::XmlEnumName<AppState> NAMES[] = {
        {AppState::Installed, "Installed"},
        {AppState::Prepared, "Prepared"},
        {AppState::NotInstaled, "NotInstaled"},
        {AppState::Collected, "Collected"}};
    return NAMES;
  }

 private:
  int rewardCount = 0;
  std::string appProtocol;
  bool isInstalled = false;
};

}  // namespace Zorvan::Api
