// The promotion button on a scene of its own: the served promotion with its downloaded picture,
// the tap that opens its store page, and the cached promotion or the defaults when offline.
#include <filesystem>
#include <fstream>

#include "PromoFixture.h"
#include "engine/Analytics.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/ImageCodec.h"
#include "engine/InputInjection.h"
#include "engine/Text.h"
#include "promo/FirebaseManager.h"
#include "promo/PromoButton.h"

namespace PromoTest {
namespace {

using Zorvan::FirebaseUtils::FirebaseManager;
using Zorvan::FirebaseUtils::PromoButton;

// The button carries its own defaults for picture, title and store link. The label does not take
// taps, so a tap where it covers the button still reaches the button.
constexpr const char* SCENE = R"(<scene>
  <object name="Canvas">
    <component type="RectTransform"/>
    <component type="Canvas"/>
    <object name="Promo">
      <component type="RectTransform"><anchorMin>0.5 0.5</anchorMin><anchorMax>0.5 0.5</anchorMax><pivot>0.5 0.5</pivot><anchoredPosition>0 0</anchoredPosition><sizeDelta>360 160</sizeDelta></component>
      <component type="Image"><color>#FFFFFFFF</color></component>
      <component type="PromoButton">
        <defaultSpriteAndroid res="Sprites/PromoDefault"/>
        <defaultTitleAndroid>More games</defaultTitleAndroid>
        <defaultStoreLinkAndroid>com.zorvan.pianopath</defaultStoreLinkAndroid>
      </component>
      <object name="Label">
        <component type="RectTransform"><anchorMin>0 0</anchorMin><anchorMax>1 0</anchorMax><pivot>0.5 0</pivot><anchoredPosition>0 0</anchoredPosition><sizeDelta>0 40</sizeDelta></component>
        <component type="Text"><text>authored</text><fontSize>24</fontSize><raycastTarget>false</raycastTarget></component>
      </object>
    </object>
  </object>
</scene>)";

class PromoButtonScene : public PromoFixture {
 protected:
  // A new run showing the button's scene.
  PromoButton* Open() {
    // Starts a new run, so a button returned by an earlier Open is no longer valid. What was
    // cached before carries over, which the offline test relies on.
    Restart();
    // An 8 by 8 picture with four bytes per pixel, 256 bytes in all. It has to be on disk before
    // the scene is loaded, because the button names it as its default sprite.
    Engine::Image picture{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 200)};
    std::filesystem::create_directories(H().Assets().File("Sprites"));
    EXPECT_TRUE(Engine::ImageCodec::Current()->WritePng(
        picture, H().Assets().File("Sprites/PromoDefault.png")));
    H().LoadScene(SCENE);
    Engine::EventSystem::Get();
    H().Step();
    return H().Find("Canvas/Promo")->GetComponent<PromoButton>();
  }
  std::string Label() {
    return H().Find("Canvas/Promo/Label")->GetComponent<Engine::UI::Text>()->text;
  }
  // The width tells the pictures apart: 8 for the default, 360 for the downloaded one and 0 for no
  // sprite.
  int SpriteWidth() {
    auto& sprite = H().Find("Canvas/Promo")->GetComponent<Engine::UI::Image>()->sprite;
    return sprite ? sprite->texture()->width() : 0;
  }
};

TEST_F(PromoButtonScene,
       ShowsTheServedPromotionWithItsPictureATapOpensItsStoreAndVersion0BringsTheDefaults) {
  Engine::AnalyticsCapture analytics;
  PromoButton* button = Open();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(Label(), "More games");  // until the promotion has arrived
  EXPECT_EQ(SpriteWidth(), 8);
  ASSERT_TRUE(StepUntil([&] { return Label() == "Drum Rush"; }));
  EXPECT_EQ(SpriteWidth(), 360);  // the downloaded picture
  // The served promotion names just a package; the button gives the full address of its store
  // page.
  EXPECT_EQ(button->StoreLink(), server.Url() + "/store/com.zorvan.drumrush");

  ASSERT_TRUE(Engine::InputInjection::Tap(H().Find("Canvas/Promo")));
  H().Step(3);
  // Comparing the whole list shows that one tap opened one page.
  EXPECT_EQ(H().Platform().openedUrls,
            std::vector<std::string>{server.Url() + "/store/com.zorvan.drumrush"});
  EXPECT_EQ(analytics.Count(Engine::AnalyticsEvent::Kind::Event, "promo_button_click"), 1);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                           "OpenURL: " + server.Url() + "/store/com.zorvan.drumrush"));

  // Version 0 withdraws the promotion. The time passed below comes before GetPromoData, so that
  // the call asks the server again.
  server.Node(R"({"name": "", "graphicsLink": "", "storeLink": "", "version": 0})");
  Pass(61);
  FirebaseManager::Instance()->GetPromoData();
  ASSERT_TRUE(StepUntil([&] { return Label() == "More games"; }));
  EXPECT_EQ(SpriteWidth(), 8);
  // The default link is a bare package name too and is turned into an address in the same way.
  EXPECT_EQ(button->StoreLink(), server.Url() + "/store/com.zorvan.pianopath");
}

TEST_F(PromoButtonScene, OfflineTheCachedPromotionShowsAndWithoutItsPictureTheDefaults) {
  Open();
  ASSERT_TRUE(StepUntil([&] { return Label() == "Drum Rush"; }));
  // The new settings stay in force through the Restart inside Open.
  Use(OfflineSettings());
  Open();
  // Checked without waiting: the cached promotion is already on the button after the single step
  // in Open.
  EXPECT_EQ(Label(), "Drum Rush");
  EXPECT_EQ(SpriteWidth(), 360);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                           "icon exists at path: " + FirebaseManager::PromoImagePath()));

  // Only the picture goes; the promotion's data stays stored. Title, picture and link then fall
  // back together, so a promotion's title never stands over the default picture.
  std::filesystem::remove(FirebaseManager::PromoImagePath());
  log.Clear();
  PromoButton* button = Open();
  EXPECT_EQ(Label(), "More games");
  EXPECT_EQ(SpriteWidth(), 8);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                           "icon not exists at path: " + FirebaseManager::PromoImagePath()));
  // Compares the path alone, leaving out the host that the offline settings use.
  EXPECT_NE(button->StoreLink().find("/store/com.zorvan.pianopath"), std::string::npos);

  // A file that is no picture (damaged on disk) shows the defaults too.
  std::ofstream(FirebaseManager::PromoImagePath()) << "<html>";
  Open();
  EXPECT_EQ(Label(), "More games");
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "not a PNG picture"));
}

}  // namespace
}  // namespace PromoTest
