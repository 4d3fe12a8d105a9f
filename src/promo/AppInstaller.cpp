// The install-reward tracker: catalogue updates, the store-page round trip, the installed check
// and the stored list.
#include "promo/AppInstaller.h"

#include <charconv>
#include <set>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PackageQuery.h"
#include "engine/Prefs.h"
#include "engine/XmlRecord.h"
#include "promo/AndroidUtils.h"
#include "promo/CatalogueRequest.h"
#include "promo/CatalogueResponse.h"
#include "promo/ZorvanApi.h"
#include "savedata/SerializationExtensions.h"

namespace Zorvan::Api {

// Follows each promoted application from NotInstaled through Prepared and Installed to Collected,
// so that its reward is paid once. Start restores the stored list, checks it and asks for a fresh
// catalogue, whose entries take over the known states. Returning to the game runs the installed
// check again. The list holds the order and is what gets stored; the map beside it serves lookups
// by package and is rebuilt from the list.
ENGINE_REGISTER_COMPONENT(AppInstaller);

namespace {

// These names both write and read the stored list, so changing one would no longer match lists
// already stored.
constexpr const char* ARRAY_ROOT = "ArrayOfInstallerAppInfo";
constexpr const char* ARRAY_ITEM = "InstallerAppInfo";

// A whole decimal integer, 0 or more; none for anything else.
std::optional<int> ParseReward(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // "12" gives 12, while "12a", "-3", an empty text and a number too large for int give none.
  if (text.empty() || ec != std::errc() || ptr != end || value < 0) return std::nullopt;
  return value;
}

}  // namespace

AppInstaller* AppInstaller::instance = nullptr;

AppInstaller::~AppInstaller() {
  // A second component being destroyed must not clear the pointer to the first.
  if (instance == this) instance = nullptr;
}

AppInstaller* AppInstaller::Instance() {
  if (!instance) {
    Engine::GameObject* object = Engine::GameObject::Create("AppInstaller");
    Engine::GameObject::DontDestroyOnLoad(object);  // the list outlives every screen
    // Awake sets the instance, so this relies on AddComponent running it before returning.
    object->AddComponent<AppInstaller>();
  }
  return instance;
}

void AppInstaller::Awake() {
  if (!instance) instance = this;
}

void AppInstaller::Start() {
  // The list of the last run comes back first: a claimed reward stays claimed across runs.
  RestoreFromPrefs();
  // The map comes before the check, because an install handler may look entries up.
  RebuildMap();
  CheckPrepared();
  UpdateAsync();
}

// Answers from the map, so a changed list shows up only after RebuildMap.
AppInstaller::Entry AppInstaller::Find(const std::string& packageName) const {
  auto it = apps.find(packageName);
  return it == apps.end() ? nullptr : it->second;
}

// The result is a separate list sharing the same entries, so states may change while a caller
// walks it.
std::vector<AppInstaller::Entry> AppInstaller::InState(AppState state) const {
  std::vector<Entry> out;
  for (const Entry& e : appList) {
    if (e->State == state) out.push_back(e);
  }
  return out;
}

void AppInstaller::UpdateAsync(ResponseFormat format) {
  // One update at a time; a request made during another is dropped.
  if (inProgress) return;
  for (const Entry& e : appList) e->SetIsUpdated(false);
  // Set before the coroutine starts, so they cannot overwrite what it sets on finishing.
  inProgress = true;
  isReady = false;
  StartCoroutine(AsyncUpdate(format), "AsyncUpdate");
}

Engine::Routine AppInstaller::AsyncUpdate(ResponseFormat /*format*/) {
  CatalogueAnswer answer;
  co_await FetchCatalogue(answer);
  switch (answer.outcome) {
    case CatalogueAnswer::Outcome::TimeOut:
      // The list has not changed, so nothing is rebuilt or stored, but waiting code is still told.
      inProgress = false;
      isReady = true;
      RaiseError(Errors::TIME_OUT);
      if (OnInstallerReady) OnInstallerReady();
      co_return;
    case CatalogueAnswer::Outcome::Body:
      ParseXML(answer.body);
      break;
    case CatalogueAnswer::Outcome::NoConnection:
    case CatalogueAnswer::Outcome::Failed:
      // Without an answer the tracker still becomes ready, with the list it has.
      RaiseError(Errors::UNKNOWN);
      break;
  }
  Finish();
}

void AppInstaller::ParseXML(const std::string& text) {
  pugi::xml_document document;
  std::string error;
  pugi::xml_node response = getResponseFromXml(text, document, &error);
  if (!response) {
    // The list is kept as it is: an unreadable answer says nothing about what left the catalogue.
    Engine::Log::Error("XML_PARSE: " + error);
    RaiseError(Errors::XML_PARSE);
    return;
  }
  std::vector<Entry> updated;
  std::set<std::string> seen;
  int read = 0;
  for (pugi::xml_node item = response.child("Promoted").first_child();
       item && read < CatalogueResponse::MAX_PROMOTED; item = item.next_sibling()) {
    if (item.type() != pugi::node_element) continue;
    // Counts every element, including those skipped below, so the limit bounds the work done on
    // one answer.
    ++read;
    std::optional<StoreInfo> store = CatalogueResponse::PlatformStore(item.child("Store"));
    if (!store) continue;
    std::string package = CatalogueResponse::ChildText(item, "PackageName");
    // The first entry of a package wins; later duplicates are dropped.
    if (!Engine::PackageQuery::IsPackageName(package) || !seen.insert(package).second) continue;
    std::optional<int> reward = ParseReward(CatalogueResponse::ChildText(item, "RewardCount"));
    if (!reward) Engine::Log::Warning("Cannot parse RewardCount to integer");
    // An unreadable reward becomes 0 and the application stays listed.
    auto entry = std::make_shared<InstallerAppInfo>(
        package, CatalogueResponse::ChildText(item, "AppProtocol"),
        CatalogueResponse::ChildText(item, "AppName"),
        CatalogueResponse::ChildText(item, "AppIcon"), reward.value_or(0), std::move(*store));
    if (Entry known = Find(package)) {
      // Without this a claimed application would come back as new and could be paid again.
      entry->State = known->State;
      // The loaded icon is reused only while its address is unchanged.
      if (known->IconTexture() && known->AppIconURL() == entry->AppIconURL())
        entry->SetIconTexture(known->IconTexture());
      apps.erase(package);
    }
    entry->SetIsUpdated(true);
    updated.push_back(std::move(entry));
  }
  // What left the catalogue goes, unless the player has it: an installed or paid entry stays,
  // so its reward can never be paid again if it comes back.
  for (const Entry& e : appList) {
    if (seen.count(e->PackageName())) continue;
    if (e->State == AppState::Installed || e->State == AppState::Collected) updated.push_back(e);
  }
  // Replaced only after the loop above has read the old list; Finish then rebuilds the map.
  appList = std::move(updated);
}

void AppInstaller::Finish() {
  // Map, flags and storage are settled before the handler runs, so it can use the tracker at once.
  RebuildMap();
  inProgress = false;
  isReady = true;
  SaveToPrefs();
  if (OnInstallerReady) OnInstallerReady();
}

void AppInstaller::RaiseError(Errors error) {
  if (OnError) OnError(error);
}

void AppInstaller::RebuildMap() {
  apps.clear();
  for (const Entry& e : appList) apps[e->PackageName()] = e;
}

void AppInstaller::SaveToPrefs() {
  std::vector<InstallerAppInfo> items;
  items.reserve(appList.size());
  for (const Entry& e : appList) items.push_back(*e);
  const std::string text = Engine::XmlWriteArray(items, ARRAY_ROOT, ARRAY_ITEM);
  // A failed store is only logged; the list in memory stays in use.
  if (!Engine::Prefs::SetString(PREFS_KEY, text) || !Engine::Prefs::Save())
    Engine::Log::Error("AppInstaller: the list could not be stored");
}

void AppInstaller::RestoreFromPrefs() {
  const std::string text = Engine::Prefs::GetString(PREFS_KEY);
  if (text.empty()) return;
  std::string error;
  std::optional<std::vector<InstallerAppInfo>> stored =
      Engine::XmlReadArray<InstallerAppInfo>(text, ARRAY_ROOT, ARRAY_ITEM, &error);
  if (!stored) {
    // The copy is made now because the next SaveToPrefs overwrites the original key.
    GuitarGame::SaveData::SerializationExtensions::KeepCopy(PREFS_KEY, UNREADABLE_KEY);
    Engine::Log::Warning("AppInstaller: the stored list cannot be read (" + error +
                         "); kept under \"" + UNREADABLE_KEY + "\"");
    return;
  }
  std::set<std::string> seen;
  // Cleared only once the stored text has been read successfully.
  appList.clear();
  for (InstallerAppInfo& item : *stored) {
    if (!Engine::PackageQuery::IsPackageName(item.PackageName()) ||
        !seen.insert(item.PackageName()).second)
      continue;
    appList.push_back(std::make_shared<InstallerAppInfo>(std::move(item)));
  }
}

void AppInstaller::CheckPrepared() {
  for (const Entry& e : PreparedApps()) checkStatus(*e);
}

// A query error is logged, and the query's own answer is still returned.
bool AppInstaller::IsInstaled(const std::string& packageName) {
  std::string error;
  const bool installed = Engine::PackageQuery::IsInstalled(packageName, &error);
  if (!error.empty()) Engine::Log::Error("Exception" + error);
  return installed;
}

// True only when this call moves the application to Installed, so the handler hears of each such
// step once.
bool AppInstaller::checkStatus(InstallerAppInfo& app) {
  if (app.State == AppState::Installed || app.State == AppState::Collected) return false;
  app.SetIsInstaled(IsInstaled(app.PackageName()));
  if (!app.IsInstaled()) return false;
  app.State = AppState::Installed;
  if (OnAppInstall) OnAppInstall(app);
  // Saved after the handler, so a state it changes is stored too.
  SaveToPrefs();
  return true;
}

void AppInstaller::InstallApp(InstallerAppInfo& app) {
  // Holding the entry keeps app alive even if a handler drops it from the list. A copy, or an
  // object an update has replaced, is ignored.
  Entry entry = Find(app.PackageName());
  if (!entry || entry.get() != &app) return;
  auto openStorePage = [&app] {
    const StoreInfo* store = app.Store();
    // The catalogue's own address is preferred; the configured pattern is the fallback.
    std::string url = store && Engine::Application::IsValidWebAddress(store->storeUrl)
                          ? store->storeUrl
                          : AndroidUtils::GetStoreURL(app.PackageName());
    if (!Engine::Application::OpenURL(url))
      Engine::Log::Error("AppInstaller: the store page of " + app.PackageName() + " did not open");
  };
  switch (app.State) {
    case AppState::NotInstaled:
      app.State = AppState::Prepared;
      // Stored before the page opens, so the pending install is remembered if the game is closed
      // meanwhile.
      SaveToPrefs();
      openStorePage();
      break;
    case AppState::Prepared:
      // It may have been installed since the last check, and then the page is not needed.
      if (checkStatus(app)) return;
      openStorePage();
      break;
    case AppState::Installed:
      RaiseError(Errors::ALREDY_INSTALLED);
      break;
    case AppState::Collected:
      break;
  }
}

int AppInstaller::ClaimReward(InstallerAppInfo& app) {
  if (app.State != AppState::Installed) {
    Engine::Log::Warning("App was not installed or collected already");
    return 0;
  }
  // Marked and saved before the amount is returned, so a second claim gets 0.
  app.State = AppState::Collected;
  SaveToPrefs();
  return app.RewardCount();
}

void AppInstaller::OnApplicationPause(bool paused) {
  // Nothing is checked while an update runs, since its answer is about to replace the entries.
  if (!paused && isReady) CheckPrepared();
}

void AppInstaller::OnApplicationFocus(bool focused) {
  // On the desktop the store page opens in a browser and the game only loses the focus.
  if (focused && isReady) CheckPrepared();
}

void AppInstaller::LoadAllIconTexturesAsync(int textureSize) {
  LoadIconsTexturesAsync(appList, textureSize);
}

void AppInstaller::LoadIconsTexturesAsync(const std::vector<Entry>& list, int textureSize) {
  for (const Entry& e : list) LoadIconTextureAsync(e, textureSize);
}

// Takes the shared entry rather than a plain reference, and passes it on to the loader.
void AppInstaller::LoadIconTextureAsync(const Entry& app, int textureSize) {
  ZorvanApi::Instance()->LoadIcon(app, textureSize);
}

}  // namespace Zorvan::Api
