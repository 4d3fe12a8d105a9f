// The promotion entry: database reads, the picture download and the stored record.
#include "promo/FirebaseManager.h"

#include <unistd.h>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/PngImage.h"
#include "engine/Prefs.h"
#include "engine/RemoteDatabase.h"
#include "engine/RemoteStorage.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"
#include "savedata/SerializationExtensions.h"
#include "savedata/ServiceSettings.h"

namespace Zorvan::FirebaseUtils {

// Keeps one promotion entry and its button picture in step with the remote database. Awake makes
// the first instance the shared one and loads the stored record; Start opens the database, if an
// address is configured, and raises OnInit. From then on GetPromoData hands out the cached entry
// and starts Refresh when a read is due. For a new version Refresh has DownloadIcon write the
// picture to disk, and only then replaces the record, saves it and raises OnPromoDataChange.
ENGINE_REGISTER_COMPONENT(FirebaseManager);

using GuitarGame::SaveData::SerializationExtensions;

namespace {

std::optional<int> ParseVersion(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text has to be one number that fits: "12" gives 12, while "", "12a" and
  // "99999999999" give none.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string Child(const std::map<std::string, std::string>& children, const char* key) {
  auto it = children.find(key);
  return it == children.end() ? std::string{} : it->second;
}

// Writes beside the file and renames over it, so that a crash midway leaves the old picture or
// the new one, never half of one.
bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::string temporary = path + ".part";
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The call stands before `&& ok` here and below, so flush, sync and close run even after an
  // earlier failure and the file is closed in every case. The sync precedes the rename, so the
  // final name is not given to data that has yet to reach the disk.
  ok = std::fflush(file) == 0 && ok;
  ok = ::fsync(::fileno(file)) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  if (ok) std::filesystem::rename(temporary, path, ec);
  if (!ok || ec) {
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace

Engine::Event<> FirebaseManager::OnInit;
Engine::Event<> FirebaseManager::OnPromoDataChange;
FirebaseManager* FirebaseManager::instance = nullptr;
std::optional<double> FirebaseManager::promoUpdateTime;

FirebaseManager::FirebaseManager() = default;

FirebaseManager::~FirebaseManager() {
  // A duplicate that Awake turned away is destroyed as well, and must not clear the pointer to the
  // manager in use.
  if (instance == this) instance = nullptr;
}

FirebaseManager* FirebaseManager::Instance() {
  // Awake is what sets `instance`, so the return below relies on it having run by the time the
  // component is added.
  if (!instance) Engine::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
  return instance;
}

std::string FirebaseManager::PromoImagePath() {
  return Engine::Application::PersistentDataPath() + "/" + PROMO_FILE_NAME;
}

void FirebaseManager::Awake() {
  if (instance && instance != this) {
    Engine::GameObject::Destroy(this);
    return;
  }
  instance = this;
  promoUpdateTime.reset();  // a new manager has read nothing yet
  Engine::GameObject::DontDestroyOnLoad(gameObject());
  if (!Engine::Prefs::HasKey(PREFS_KEY)) {
    Engine::Log::Warning("FirebaseManager: no stored data found; starting without a promotion");
    Save();
    return;
  }
  std::optional<PrefsData> stored = SerializationExtensions::LoadFromPrefs<PrefsData>(PREFS_KEY);
  if (stored) {
    prefsData = std::move(*stored);
    return;
  }
  // The copy has to come first: Save below overwrites the same key with an empty record.
  SerializationExtensions::KeepCopy(PREFS_KEY, UNREADABLE_KEY);
  Engine::Log::Warning(
      std::string("FirebaseManager: the stored data cannot be read; kept under \"") +
      UNREADABLE_KEY + "\"");
  Save();
}

void FirebaseManager::Start() {
  const std::string& url = GuitarGame::SaveData::ServiceSettings::Current().remoteDatabaseUrl;
  if (url.empty()) {
    // Deliberately offline (no address configured): the cached promotion is all there is.
    dependencyStatus = DependencyStatus::NotConfigured;
    Engine::Log::Info("Could not resolve all Firebase dependencies: NotConfigured");
    return;
  }
  dependencyStatus = DependencyStatus::Available;
  Engine::Log::Info("InitializeFirebase()");
  // The database and the flag must be in place before OnInit is raised, because a handler may call
  // GetPromoData at once, as PromoButton does, and that starts a read through `database`.
  database = std::make_unique<Engine::RemoteDatabase>(url);
  isFirebaseInitialized = true;
  OnInit.Invoke();
}

void FirebaseManager::Save() {
  if (!SerializationExtensions::SaveToPrefs(prefsData, PREFS_KEY))
    Engine::Log::Error("FirebaseManager: the promotion could not be stored");
}

const PromoData* FirebaseManager::GetPromoData() {
  const double now = Engine::Time::RealtimeSinceStartup();
  // One read at a time: a second call while one is under way must not start another.
  if (isFirebaseInitialized && !reading &&
      (!promoUpdateTime || now - *promoUpdateTime > VALIDITY_TIME)) {
    StartCoroutine(Refresh(), "Refresh");
  }
  // The pointer leads into prefsData, which a later Refresh changes, so callers should read the
  // entry at once and not keep the pointer.
  return prefsData.promoData ? &*prefsData.promoData : nullptr;
}

Engine::Routine FirebaseManager::Refresh() {
  // Until the routine ends by any path, the download included. A routine stopped with the
  // manager ends after the manager is gone: then there is nothing to clear.
  struct Reading {
    Engine::Handle<FirebaseManager> manager;
    explicit Reading(FirebaseManager* m) : manager(m) { manager->reading = true; }
    ~Reading() {
      if (manager) manager->reading = false;
    }
  } guard(this);
  std::shared_ptr<Engine::RemoteNodeRead> read = database->Read(PROMO_NODE);
  co_await Engine::Await(read);
  if (read->IsFaulted()) {
    Engine::Log::Warning("task.IsFaulted");
    Engine::Log::Warning(read->Error());
    co_return;
  }
  // Set only after a read that did not fault, so a faulted one is tried again at the next
  // GetPromoData call. A missing entry, a bad version or a failed download waits out
  // VALIDITY_TIME: after a read at 100 s, the next can start once 160 s have passed.
  promoUpdateTime = Engine::Time::RealtimeSinceStartup();
  // A missing entry leaves the cached promotion in place; withdrawing it takes an entry with
  // version 0.
  if (!read->Exists()) co_return;
  const auto& children = read->Children();
  std::optional<int> version = ParseVersion(Child(children, "version"));
  if (!version) {
    // Never 0 by accident: that would clear the promotion.
    Engine::Log::Warning("FirebaseManager: the promotion's version is not an integer; ignored");
    co_return;
  }
  PromoData fresh{Child(children, "name"), Child(children, "graphicsLink"), PROMO_FILE_NAME,
                  Child(children, "storeLink"), *version};
  const std::string path = PromoImagePath();
  // Version 0 needs no picture, so it is stored and announced without a download, and PromoButton
  // falls back to its defaults.
  if (fresh.version == 0) {
    prefsData.promoData = std::move(fresh);
    Save();
    OnPromoDataChange.Invoke();
    co_return;
  }
  std::error_code ec;
  // The version alone decides whether the entry is new: a changed name or link under the same
  // version is not taken over. The file is checked too, so with version 3 both stored and read, a
  // deleted picture is still fetched again.
  if (prefsData.promoData && prefsData.promoData->version == fresh.version &&
      std::filesystem::exists(path, ec))
    co_return;
  bool success = false;
  co_await DownloadIcon(fresh.graphicsLink, success);
  if (!success) {
    Engine::Log::Warning("DownloadIcon failed");
    co_return;
  }
  Engine::Log::Info("DownloadIcon successful");
  // The old entry stays until the new picture is on disk, so a failed download changes nothing.
  // The event comes last because PromoButton's handler reads the entry back through GetPromoData;
  // `reading` is still true then, so that call starts no second read.
  prefsData.promoData = std::move(fresh);
  Save();
  OnPromoDataChange.Invoke();
}

// The link is taken by value so that the routine's own copy lasts across its waits. `success`
// refers to a local of the waiting Refresh and turns true only after the file has been written;
// every earlier exit leaves it false.
Engine::Routine FirebaseManager::DownloadIcon(std::string graphicsLink, bool& success) {
  success = false;
  const std::string& storageUrl = GuitarGame::SaveData::ServiceSettings::Current().storageUrl;
  if (storageUrl.empty()) {
    Engine::Log::Warning("FirebaseManager: no storage address configured");
    co_return;
  }
  // The download takes two steps: the storage service is asked for the picture's address, then
  // that address is fetched. A link "ads/a" asks for "ads/a.png".
  std::shared_ptr<Engine::DownloadUrlRequest> address =
      Engine::RemoteStorage(storageUrl).GetDownloadUrl(graphicsLink + ".png");
  co_await Engine::Await(address);
  if (address->IsFaulted()) {
    Engine::Log::Warning(address->Error());
    co_return;
  }
  Engine::Log::Info("Download URL: " + address->Url());
  Engine::WebRequestOptions options;
  options.maxBodyBytes = MAX_PICTURE_BYTES;
  std::shared_ptr<Engine::WebRequest> download = Engine::WebRequest::Send(address->Url(), options);
  co_await Engine::Await(download);
  if (!download->Succeeded()) {
    Engine::Log::Warning(download->Error());
    co_return;
  }
  // Only a picture is kept: an error page or a broken file would show as a broken button.
  std::vector<std::uint8_t> bytes = download->Bytes();
  std::string error;
  // Decoding serves only as a check of the format and the side length. The image is dropped and
  // the received bytes are stored, to be decoded again by PromoButton.
  if (!Engine::DecodePng(bytes, Engine::MAX_DOWNLOADED_PICTURE_SIDE, &error)) {
    Engine::Log::Warning("Promotion picture " + download->Url() + ": " + error);
    co_return;
  }
  if (!WriteFileAtomically(PromoImagePath(), bytes)) {
    Engine::Log::Error("FirebaseManager: " + PromoImagePath() + " could not be written");
    co_return;
  }
  Engine::Log::Info("downloaded");
  success = true;
}

}  // namespace Zorvan::FirebaseUtils
