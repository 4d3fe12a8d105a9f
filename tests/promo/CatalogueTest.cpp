// The catalogue client against the reference server and a served answer of a test's own: the
// store it picks, the entry it keeps when an answer is bad, and icons at the asked size.
#include "PromoFixture.h"
#include "promo/AppInfo.h"
#include "promo/ZorvanApi.h"

namespace PromoTest {
namespace {

using Zorvan::Api::AppInfo;
using Zorvan::Api::StoreInfo;
using Zorvan::Api::ZorvanApi;

// An answer for one app, with the given stores placed inside its Store element. An empty string
// gives an app without stores.
std::string Catalogue(const std::string& stores) {
  return "<response><PackageName>com.zorvan.guitargame</PackageName><AppName>Guitar Game</AppName>"
         "<AppIcon>/icons/guitargame.png</AppIcon><Store>" +
         stores + "</Store></response>";
}

using CatalogueClient = PromoFixture;

TEST_F(CatalogueClient, TakesTheFirstStoreThatIsNotTheOtherPlatformsAndNoneWithoutOne) {
  Support::TextServer catalogue(R"(/v2/games/(.*))", "application/xml");
  Use("<ServiceSettings><catalogueApiHost>" + catalogue.Url() +
      "</catalogueApiHost><catalogueAppId>com.zorvan.guitargame</catalogueAppId></"
      "ServiceSettings>");
  struct Row {
    std::string stores;
    std::optional<std::string> expected;  // the store's name, none for no store
  };
  const std::string appStore =
      "<A><StoreName>App Store</StoreName><StoreLink>https://a.example/x</StoreLink></A>";
  // The rows put the other platform's store alone, first and last, and then leave the stores out.
  // The elements around the stores are named differently, because the client reads what is inside
  // them and not their names.
  for (const Row& row : std::vector<Row>{
           {appStore, std::nullopt},
           {appStore + "<B><StoreName>Google "
                       "Play</StoreName><StoreLink>https://g.example/x</StoreLink></B>",
            "Google Play"},
           {"<Any><StoreName>Game "
            "Store</StoreName><StoreLink>https://s.example/x</StoreLink></Any>" +
                appStore,
            "Game Store"},
           {"", std::nullopt}}) {
    catalogue.Answer(Catalogue(row.stores));
    // The answer has to be set before this, so that the new run's request for its own entry
    // receives it.
    Restart();
    ZorvanApi* api = ZorvanApi::Instance();
    ASSERT_TRUE(StepUntil([&] { return api->CurrentApp() != nullptr; })) << row.stores;
    const StoreInfo* store = api->CurrentApp()->Store();
    // No usable store is a null pointer while the app's entry itself still arrives, so callers
    // have to check Store before using it.
    ASSERT_EQ(store != nullptr, row.expected.has_value()) << row.stores;
    if (store) {
      EXPECT_EQ(store->storeName, *row.expected);
      // The type is the same for "Game Store" and "Google Play".
      EXPECT_EQ(store->storeType, StoreInfo::StoreTypes::GOOGLE_PLAY);
    }
    EXPECT_EQ(api->CurrentApp()->PackageName(), "com.zorvan.guitargame");
  }
}

TEST_F(CatalogueClient, AnIconOf512PixelsArrivesAt200AndAnErrorPageGivesNone) {
  ZorvanApi* api = ZorvanApi::Instance();
  ASSERT_TRUE(StepUntil([&] { return api->CurrentApp() != nullptr; }));
  EXPECT_EQ(api->CurrentApp()->Store()->storeName, "Game Store");
  // A copy, so that the handler and the icon belong to this object and the client's own entry
  // stays as it was.
  auto app = std::make_shared<AppInfo>(*api->CurrentApp());
  int loaded = 0;
  app->OnIconWasLoaded.Add([&](AppInfo& a, const AppInfo::EventArgs&) {
    ++loaded;
    EXPECT_EQ(&a, app.get());
  });
  EXPECT_EQ(app->IconSprite(), nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "IconTexture is null"));
  // No size is given, so the default applies: the 512 pixel picture is reduced to 200 by 200.
  api->LoadIcon(app);
  ASSERT_TRUE(StepUntil([&] { return loaded > 0; }));
  EXPECT_EQ(app->IconTexture()->width(), 200);
  EXPECT_EQ(app->IconTexture()->height(), 200);
  ASSERT_NE(app->IconSprite(), nullptr);
  EXPECT_EQ(app->IconSprite()->pivot().x, 0.5f);

  // The server answers the icon with an HTML page: a warning, the old icon kept, no event.
  server.Fault("/icons/", "html");
  // Counts the requests so far, so that the wait below is for the new one and not satisfied by the
  // first icon's.
  const int before = server.Count("/icons/guitargame.png");
  api->LoadIcon(app, 64);
  ASSERT_TRUE(StepUntil([&] { return server.Count("/icons/guitargame.png") > before; }));
  ASSERT_TRUE(
      StepUntil([&] { return log.Contains(Engine::LogLevel::Warning, "not a PNG picture"); }));
  // A few more steps give a wrongly raised event time to arrive before the count is checked.
  H().Step(5);
  EXPECT_EQ(loaded, 1);
  // Still 200 and not the 64 asked for: the failed load left the earlier texture in place.
  EXPECT_EQ(app->IconTexture()->width(), 200);
}

}  // namespace
}  // namespace PromoTest
