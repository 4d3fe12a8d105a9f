// Tracker entries and their stored form.
#include "promo/InstallerAppInfo.h"

#include "engine/XmlRecord.h"

namespace Zorvan::Api {

// Fills new tracker entries and maps them to their XML elements. The schema covers the state, the
// application's details, the reward and the store; the two installed flags are not part of the
// stored form.
InstallerAppInfo::InstallerAppInfo() {
  store = StoreInfo();
}

InstallerAppInfo::InstallerAppInfo(std::string package, std::string protocol, std::string name,
                                   std::string iconPath, int reward, StoreInfo storeInfo)
    : AppInfo(std::move(package), std::move(name), std::move(iconPath), std::move(storeInfo)),
      rewardCount(reward),
      appProtocol(std::move(protocol)) {}

void InstallerAppInfo::Schema(Engine::XmlSchema<InstallerAppInfo>& s) {
  using T = InstallerAppInfo;
  s.Root("InstallerAppInfo");
  s.Element("State", &T::State);
  // The cast is needed for inherited members: `&T::packageName` has the base class's member
  // pointer type, while this schema is for InstallerAppInfo.
  s.Element("PackageName", static_cast<std::string T::*>(&T::packageName));
  s.Element("AppName", static_cast<std::string T::*>(&T::appName));
  s.Element("AppProtocol", &T::appProtocol);
  s.Element("AppIcon", static_cast<std::string T::*>(&T::appIconURL));
  s.Element("RewardCount", &T::rewardCount);
  s.Element("Store", static_cast<std::optional<StoreInfo> T::*>(&T::store));
}

}  // namespace Zorvan::Api
