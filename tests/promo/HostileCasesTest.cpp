// Every way the promotion services can fail, one row each, against the reference server's
// fault switches: each is logged, keeps what was cached, leaves nothing stuck and crashes
// nothing.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "PromoFixture.h"
#include "engine/Time.h"
#include "promo/AppInstaller.h"
#include "promo/FirebaseManager.h"
#include "promo/ZorvanApi.h"

namespace PromoTest {
namespace {

using Zorvan::Api::AppInfo;
using Zorvan::Api::AppInstaller;
using Zorvan::Api::Errors;
using Zorvan::Api::ZorvanApi;
using Zorvan::FirebaseUtils::FirebaseManager;

// A file that cannot be opened gives an empty string, so the check for a non-empty picture also
// proves that it exists. Binary mode keeps the bytes exact for comparing.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using HostileCases = PromoFixture;

TEST_F(HostileCases, EachFaultIsLoggedKeepsTheCacheAndLeavesNothingStuck) {
  // A good start: the catalogue list, this app's entry, and the promotion with its picture.
  ZorvanApi* api = ZorvanApi::Instance();
  AppInstaller* installer = api->Installer();
  std::vector<Errors> errors;
  installer->OnError = [&](Errors e) { errors.push_back(e); };
  FirebaseManager* manager = FirebaseManager::Instance();
  H().Step();
  // The first call starts the fetch; its result is ignored because the promotion is not there yet.
  // The wait below then needs all three services to have answered.
  manager->GetPromoData();
  ASSERT_TRUE(StepUntil(
      [&] { return installer->IsReady() && api->CurrentApp() && manager->GetPromoData(); }));
  ASSERT_EQ(installer->AppList().size(), 3u);
  // The picture and both stored texts are kept as the reference that each row is compared with
  // after its fault.
  const std::string picture = FileText(FirebaseManager::PromoImagePath());
  ASSERT_FALSE(picture.empty());
  const std::string storedList = Engine::Prefs::GetString(AppInstaller::PREFS_KEY);
  const std::string storedPromo = Engine::Prefs::GetString(FirebaseManager::PREFS_KEY);
  ASSERT_NE(storedPromo.find("<version>3</version>"), std::string::npos);

  // Names the request a row disturbs, which decides below how that request is started and what has
  // to stay unchanged.
  enum class Target { Catalogue, Node, Icon, Picture };
  struct Row {
    const char* name;
    const char* path;  // the fault's path prefix; none for a refused connection
    const char* mode;
    Target target;
    const char* logged;
  };
  const std::vector<Row> rows = {
      {"refused", nullptr, nullptr, Target::Catalogue, "No connection, loading cached"},
      {"stalled past the limit at time scale 0", "/v2/games", "stall", Target::Catalogue,
       "Time out"},
      {"404", "/v2/games", "404", Target::Catalogue, "HTTP status 404"},
      {"500", "/android/ads.json", "500", Target::Node, "task.IsFaulted"},
      {"an HTML body for an icon", "/icons/", "html", Target::Icon, "not a PNG picture"},
      {"an HTML body for the button picture", "/files/", "html", Target::Picture,
       "DownloadIcon failed"},
      {"a body past the cap", "/v2/games", "huge", Target::Catalogue, "larger than"},
      {"a truncated body", "/v2/games", "truncate", Target::Catalogue, "failed"},
      {"malformed XML", "/v2/games", "malformed", Target::Catalogue, "XML_PARSE"},
      {"malformed JSON", "/android/ads.json", "malformed", Target::Node, "Malformed JSON"},
      {"a redirect to another scheme", "/v2/games", "redirect-ftp", Target::Catalogue,
       "another scheme"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The log is emptied for each row; otherwise a message from an earlier fault could satisfy
    // this row's check.
    log.Clear();
    errors.clear();
    // A refused connection is not something the server can act out, so that row points the
    // settings at an offline host instead.
    if (row.path)
      server.Fault(row.path, row.mode);
    else
      Use(OfflineSettings());
    const bool paused = row.mode && std::string(row.mode) == "stall";
    // With the time scale at 0 scaled time stands still, so the request can only end if its limit
    // is measured in unscaled time.
    if (paused) Engine::Time::SetTimeScale(0);
    switch (row.target) {
      case Target::Catalogue:
        installer->UpdateAsync();
        // One second past the limit. The other faults end by themselves and need no time skipped.
        if (paused) Pass(ZorvanApi::TIME_OUT_LIMIT + 1);
        EXPECT_TRUE(StepUntil([&] { return installer->IsReady(); }));
        // A failed update reports exactly one error, even where the failure passes through several
        // steps.
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_EQ(installer->AppList().size(), 3u);
        EXPECT_EQ(Engine::Prefs::GetString(AppInstaller::PREFS_KEY), storedList);
        break;
      case Target::Node:
      case Target::Picture:
        // Version 4 names a new picture, so the client has to download it. The promotion's data
        // arrives intact and the picture's download fails.
        if (row.target == Target::Picture) {
          server.Node(R"({"name": "Piano Path", "graphicsLink": "promo/pianopath_v4",)"
                      R"( "storeLink": "com.zorvan.pianopath", "version": 4})");
        }
        // Goes past the validity time; before that GetPromoData answers from the promotion it
        // holds, and the fault would never be met.
        Pass(FirebaseManager::VALIDITY_TIME + 1);
        manager->GetPromoData();
        EXPECT_TRUE(StepUntil([&] {
          return log.Contains(Engine::LogLevel::Warning, row.logged) ||
                 log.Contains(Engine::LogLevel::Error, row.logged);
        }));
        break;
      case Target::Icon: {
        // A fresh copy with no icon, so a texture found afterwards could only have come from the
        // HTML page.
        auto app = std::make_shared<AppInfo>(*api->CurrentApp());
        int loaded = 0;
        app->OnIconWasLoaded.Add([&](AppInfo&, const AppInfo::EventArgs&) { ++loaded; });
        api->LoadIcon(app);
        EXPECT_TRUE(StepUntil([&] { return log.Contains(Engine::LogLevel::Warning, row.logged); }));
        EXPECT_EQ(loaded, 0);
        EXPECT_EQ(app->IconTexture(), nullptr);
        break;
      }
    }
    Engine::Time::SetTimeScale(1);
    // Waits until both clients are idle, so that a late write cannot slip in after the comparisons
    // or into the next row.
    EXPECT_TRUE(StepUntil([&] { return !manager->IsRefreshing() && installer->IsReady(); }));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, row.logged) ||
                log.Contains(Engine::LogLevel::Error, row.logged));
    // The cached promotion and its picture are as they were.
    EXPECT_EQ(Engine::Prefs::GetString(FirebaseManager::PREFS_KEY), storedPromo);
    EXPECT_EQ(FileText(FirebaseManager::PromoImagePath()), picture);
    // Removes the fault and the node set for this row. The settings are put back as well, because
    // the refused row pointed them elsewhere.
    server.Reset();
    Use(server.SettingsXml());
  }

  // Nothing is stuck: with the server healthy again, both clients work.
  log.Clear();
  installer->UpdateAsync();
  EXPECT_TRUE(StepUntil([&] { return installer->IsReady(); }));
  EXPECT_EQ(installer->AppList().size(), 3u);
  server.Node(R"({"name": "Bass Drop", "graphicsLink": "promo/bassdrop_v5",)"
              R"( "storeLink": "com.zorvan.bassdrop", "version": 5})");
  Pass(FirebaseManager::VALIDITY_TIME + 1);
  manager->GetPromoData();
  // Version 5 becomes visible once its picture is in place too, as the next line checks.
  EXPECT_TRUE(StepUntil([&] { return manager->GetPromoData()->version == 5; }));
  EXPECT_NE(FileText(FirebaseManager::PromoImagePath()), picture);
  // No partial download is left lying beside the finished picture after all these failures.
  EXPECT_FALSE(std::filesystem::exists(FirebaseManager::PromoImagePath() + ".part"));
}

}  // namespace
}  // namespace PromoTest
