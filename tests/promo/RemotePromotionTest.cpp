// The promotion entry of the remote database: how often it is read, when its picture is
// downloaded, and the entry kept between runs.
#include <filesystem>

#include "PromoFixture.h"
#include "promo/FirebaseManager.h"

namespace PromoTest {
namespace {

using Zorvan::FirebaseUtils::FirebaseManager;

using RemotePromotion = PromoFixture;

// Two gates are at work: the minute limit decides whether ads.json is read, and the version
// decides whether the picture is resolved and downloaded. Exact request counts keep them apart, so
// one request too many fails the test.
TEST_F(RemotePromotion, ReadAtMostOnceAMinuteDownloadedOnlyForANewVersionAndClearedByVersion0) {
  FirebaseManager* manager = FirebaseManager::Instance();
  int changes = 0;
  // The event is static and the handler refers to a local counter, so it has to be removed before
  // the test returns.
  auto sub = FirebaseManager::OnPromoDataChange.Add([&] { ++changes; });
  H().Step();
  ASSERT_TRUE(manager->IsFirebaseInitialized());
  EXPECT_EQ(manager->GetPromoData(), nullptr);  // nothing cached yet; a read starts
  EXPECT_EQ(manager->GetPromoData(), nullptr);  // within the minute: no second read
  ASSERT_TRUE(StepUntil([&] { return changes == 1 && !manager->IsRefreshing(); }));
  manager->GetPromoData();
  // Pass() counts 60 steps to the second, so this is half a second in which an unwanted second
  // read would show up in the counts.
  H().Step(30);
  EXPECT_EQ(server.Count("/android/ads.json"), 1);
  EXPECT_EQ(server.Count("/files/promo/drumrush_v3.png"), 1);
  const auto* promo = manager->GetPromoData();
  ASSERT_NE(promo, nullptr);
  EXPECT_EQ(promo->name, "Drum Rush");
  EXPECT_EQ(promo->storeLink, "com.zorvan.drumrush");
  EXPECT_EQ(promo->graphicsLocalPath, "promoBtnIcon.png");
  EXPECT_TRUE(std::filesystem::exists(FirebaseManager::PromoImagePath()));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "DownloadIcon successful"));
  EXPECT_NE(Engine::Prefs::GetString("FirebaseData").find("<name>Drum Rush</name>"),
            std::string::npos);

  // After 61 s the same version is read again, and the picture is not fetched again.
  Pass(61);
  manager->GetPromoData();
  // The same version raises no change event, so the end of the refresh is the thing to wait for
  // here.
  ASSERT_TRUE(StepUntil([&] { return !manager->IsRefreshing(); }));
  EXPECT_EQ(server.Count("/android/ads.json"), 2);
  EXPECT_EQ(server.Count("/resolve"), 1);
  EXPECT_EQ(server.Count("/files/promo/drumrush_v3.png"), 1);
  EXPECT_EQ(changes, 1);

  // Version 0 takes the promotion away.
  server.Node(R"({"name": "", "graphicsLink": "", "storeLink": "", "version": 0})");
  // 61 * 60 + 1 = 3661 steps, just past the minute limit.
  Pass(61);
  manager->GetPromoData();
  ASSERT_TRUE(StepUntil([&] { return changes == 2; }));
  // A cleared promotion is still a non-null entry, so callers have to look at the version and not
  // only at the pointer.
  EXPECT_EQ(manager->GetPromoData()->version, 0);
  FirebaseManager::OnPromoDataChange.Remove(sub);
}

TEST_F(RemotePromotion, AVersionThatIsNotANumberAMissingNodeAndABadReferenceChangeNothing) {
  FirebaseManager* manager = FirebaseManager::Instance();
  H().Step();
  manager->GetPromoData();
  ASSERT_TRUE(StepUntil([&] { return manager->GetPromoData() != nullptr; }));
  const std::string stored = Engine::Prefs::GetString("FirebaseData");
  struct Row {
    const char* node;
    // Null for the row that has no warning to check.
    const char* logged;
  };
  // 99999999999 is beyond a 32-bit int. The row with the bad reference has a valid version 4,
  // newer than the stored 3, so only its reference can get it refused.
  for (const Row& row : std::vector<Row>{
           {R"({"name": "X", "graphicsLink": "promo/x", "storeLink": "x", "version": "4a"})",
            "not an integer"},
           {R"({"name": "X", "graphicsLink": "promo/x", "storeLink": "x", "version": 99999999999})",
            "not an integer"},
           {R"({"name": "X", "graphicsLink": "../../etc/passwd", "storeLink": "x", "version": 4})",
            "bad storage reference"},
           {"null", nullptr},
           {"[1, 2]", "not an object"}}) {
    SCOPED_TRACE(row.node);
    server.Node(row.node);
    // The first two rows expect the same words, so an earlier row's warning must not satisfy a
    // later one.
    log.Clear();
    const int reads = server.Count("/android/ads.json");
    Pass(61);
    manager->GetPromoData();
    // Without this check the wait below would end at once if no read had started.
    ASSERT_TRUE(manager->IsRefreshing());
    ASSERT_TRUE(StepUntil([&] { return !manager->IsRefreshing(); }));
    EXPECT_EQ(server.Count("/android/ads.json"), reads + 1);
    if (row.logged) {
      EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, row.logged));
    }
    EXPECT_EQ(Engine::Prefs::GetString("FirebaseData"), stored);
    EXPECT_EQ(manager->GetPromoData()->version, 3);
  }
}

TEST_F(RemotePromotion, TheCachedEntryComesBackInTheNextRunAndAnUnreadableOneIsKeptAside) {
  FirebaseManager::Instance();
  H().Step();
  FirebaseManager::Instance()->GetPromoData();
  ASSERT_TRUE(StepUntil([&] { return FirebaseManager::Instance()->GetPromoData() != nullptr; }));
  // With the services out of reach, the entry in the next run can only come from the stored
  // preferences.
  Use(OfflineSettings());
  Restart();
  ASSERT_NE(FirebaseManager::Instance()->GetPromoData(), nullptr);
  EXPECT_EQ(FirebaseManager::Instance()->GetPromoData()->version, 3);

  Engine::Prefs::SetString("FirebaseData", "<PrefsData><promoData><version>x");
  Restart();
  EXPECT_EQ(FirebaseManager::Instance()->GetPromoData(), nullptr);
  EXPECT_EQ(Engine::Prefs::GetString("FirebaseData.unreadable"),
            "<PrefsData><promoData><version>x");
  EXPECT_NE(Engine::Prefs::GetString("FirebaseData").find("<PrefsData"), std::string::npos);
}

}  // namespace
}  // namespace PromoTest
