// The install-reward tracker: keeps the promoted applications of the catalogue, sends the player
// to an application's store page, notices when it has been installed and pays its reward once.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "promo/Errors.h"
#include "promo/InstallerAppInfo.h"
#include "promo/ZorvanExtension.h"

namespace Zorvan::Api {

class AppInstaller : public ZorvanExtension {
 public:
  using AppState = InstallerAppInfo::AppState;
  using Entry = std::shared_ptr<InstallerAppInfo>;
  static constexpr const char* PREFS_KEY = "AppInstaller";
  static constexpr const char* UNREADABLE_KEY = "AppInstaller.unreadable";

  ~AppInstaller() override;
  static AppInstaller* Instance();

  std::function<void(InstallerAppInfo&)> OnAppInstall;
  std::function<void()> OnInstallerReady;
  std::function<void(Errors)> OnError;

  const std::vector<Entry>& AppList() const { return appList; }
  // The entry of a package, or none.
  Entry Find(const std::string& packageName) const;
  std::vector<Entry> InstalledApps() const { return InState(AppState::Installed); }
  std::vector<Entry> PreparedApps() const { return InState(AppState::Prepared); }
  std::vector<Entry> NotInstalledApps() const { return InState(AppState::NotInstaled); }
  std::vector<Entry> CollectedApps() const { return InState(AppState::Collected); }

  void UpdateAsync(ResponseFormat format = ResponseFormat::XML) override;
  void ParseXML(const std::string& text) override;
  void SaveToPrefs() override;

  void InstallApp(InstallerAppInfo& app);
  // The reward of an Installed entry, once; 0 (logged) for any other.
  int ClaimReward(InstallerAppInfo& app);

  void LoadAllIconTexturesAsync(int textureSize = 200);
  void LoadIconsTexturesAsync(const std::vector<Entry>& list, int textureSize = 200);
  void LoadIconTextureAsync(const Entry& app, int textureSize = 200);

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  Engine::Routine AsyncUpdate(ResponseFormat format) override;

 private:
  std::vector<Entry> InState(AppState state) const;
  void RestoreFromPrefs();
  void RebuildMap();
  void CheckPrepared();
  bool checkStatus(InstallerAppInfo& app);
  static bool IsInstaled(const std::string& packageName);
  void Finish();
  void RaiseError(Errors error);

  static AppInstaller* instance;
  std::vector<Entry> appList;
  std::map<std::string, Entry> apps;
  bool parsed = false;  // the last answer was read as a catalogue
};

}  // namespace Zorvan::Api
