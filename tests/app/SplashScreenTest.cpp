// The splash scene hands over to the main menu once, by its intro or after the advert wait;
// the main menu's stand-in play action opens the game.
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "app/DirectStart.h"
#include "app/GameManager.h"
#include "app/SplashScreen.h"
#include "engine/Analytics.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "savedata/ProgressFixture.h"

namespace ProgressTesting {
namespace {

using Kind = Engine::AnalyticsEvent::Kind;

// The least a target scene needs here: the tests check which scene is active, not what it
// contains.
constexpr const char* EMPTY_SCENE = "<scene><object name=\"Root\"/></scene>";

// Builds the splash scene with a half-second intro; `waitForAd` chooses between the plain intro
// and the wait for an advert.
std::string SplashScene(bool waitForAd) {
  return std::string(
             "<scene><object name=\"SplashScreen\"><component type=\"SplashScreen\">"
             "<waitForFullScreenAd>") +
         (waitForAd ? "true" : "false") +
         "</waitForFullScreenAd><introTime>0.5</introTime></component></object></scene>";
}

class SplashScreenTest : public ProgressFixture {
 protected:
  // Both scenes the tests can move on to are written before a test body runs, so a change of scene
  // by name finds its file.
  SplashScreenTest() {
    harness.Assets().Write("Scenes/MainMenuScene.scene.xml", EMPTY_SCENE);
    harness.Assets().Write("Scenes/GameScene.scene.xml", EMPTY_SCENE);
  }
  // The active scene's name would look the same after one handover or two; the count of visit
  // events tells them apart.
  int MenuVisits() const { return analytics.Count(Kind::ScreenVisit, "MainMenuScene"); }
  Engine::AnalyticsCapture analytics;
};

TEST_F(SplashScreenTest, IntroStartsAdvertisingThenOpensTheMainMenuOnce) {
  harness.LoadScene(SplashScene(false), "SplashScreen");
  auto* splash = harness.Find("SplashScreen")->GetComponent<SplashScreen>();
  harness.Step();
  EXPECT_EQ(AdsManager::Instance()->MinTimeBeetweenFullScreens(), 60.f);
  EXPECT_TRUE(AdsManager::Instance()->IsInitialized());
  ASSERT_NE(Engine::GameObject::Find("GameManager"), nullptr);  // built during the intro
  // This call and the end of the intro both ask for the menu, yet the visit count below must stay
  // at 1.
  splash->OnAfterInitAds();  // an early call from the scene's own presentation
  // A step is 1/60 s, so 60 steps are one second, well past the 0.5 s intro.
  harness.Step(60);
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenuScene");
  EXPECT_EQ(MenuVisits(), 1);
  EXPECT_EQ(GameManager::Instance()->PrevScene(), "SplashScreen");
  // Looked up after the change of scene, so the object must have outlived the splash scene that
  // was active when it was set up.
  EXPECT_NE(Engine::GameObject::Find("AdsManager"), nullptr);  // persists
}

TEST_F(SplashScreenTest, IntroLastsItsTime) {
  harness.LoadScene(SplashScene(false), "SplashScreen");
  // 20 steps are 0.33 s, short of the 0.5 s intro; the next 20 bring it to 0.67 s, past its end.
  harness.Step(20);
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "SplashScreen");
  harness.Step(20);
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenuScene");
}

TEST_F(SplashScreenTest, AdvertWaitEndsAfterFiveSecondsWithoutAnAdvert) {
  Engine::LogCapture log;
  harness.LoadScene(SplashScene(true), "SplashScreen");
  auto* splash = harness.Find("SplashScreen")->GetComponent<SplashScreen>();
  harness.Step();
  EXPECT_TRUE(splash->isWaitForFullScreenAd);
  // 290 steps here and the one above make 291, and 291 / 60 = 4.85.
  harness.Step(60 * 4 + 50);  // 4.85 s: still waiting
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "SplashScreen");
  EXPECT_TRUE(splash->isWaitForFullScreenAd);
  // Now 311 steps, about 5.18 s, so the five-second limit has passed.
  harness.Step(20);
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenuScene");
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "splash WaitForFullScreenAd reach end"));
  EXPECT_EQ(MenuVisits(), 1);
}

TEST_F(SplashScreenTest, LoadedAdvertStopsTheWaitWithoutLoading) {
  harness.LoadScene(SplashScene(true), "SplashScreen");
  // Set before the first step, so the wait finds the advert already loaded when it begins to run.
  harness.Find("SplashScreen")->GetComponent<SplashScreen>()->isAdLoaded = true;
  // 400 steps are about 6.7 s, beyond the five-second limit. A loaded advert ends the wait without
  // opening the menu, so the splash scene stays active.
  harness.Step(400);
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "SplashScreen");
  EXPECT_EQ(MenuVisits(), 0);
}

TEST_F(SplashScreenTest, MenuStandInStartsTheGameOnceOnAPressOrAKey) {
  const std::string menu =
      "<scene><object name=\"PlayBtn\"><component type=\"DirectStart\"/></object></scene>";
  struct Case {
    const char* what;
    Engine::PlatformEvent event;
  } cases[] = {{"return", Engine::PlatformEvent::KeyDown(Engine::Key::Return)},
               {"space", Engine::PlatformEvent::KeyDown(Engine::Key::Space)},
               {"press", Engine::PlatformEvent::PointerDown(1, 100, 100)}};
  for (const Case& c : cases) {
    // The capture lives for the whole test; without clearing it, the second case would count the
    // first one's visit to GameScene as well.
    analytics.Clear();
    harness.LoadScene(menu, "MainMenuScene");
    harness.Step(30);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenuScene") << c.what;
    harness.Push(c.event);
    // The same event is queued twice before a single step, so both are waiting when the game
    // starts; the visit count of 1 shows that the second has no effect.
    harness.Push(c.event);
    harness.Step();
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "GameScene") << c.what;
    EXPECT_EQ(analytics.Count(Kind::ScreenVisit, "GameScene"), 1) << c.what;
    EXPECT_EQ(GameManager::Instance()->PrevScene(), "MainMenuScene") << c.what;
  }
}

TEST_F(SplashScreenTest, MenuStandInCanStartByItself) {
  harness.LoadScene(
      "<scene><object name=\"PlayBtn\"><component type=\"DirectStart\">"
      "<autoStartTime>1</autoStartTime><startOnPress>false</startOnPress></component></object>"
      "</scene>",
      "MainMenuScene");
  // With `startOnPress` false this press must be ignored: the menu is still active 30 steps (0.5
  // s) later.
  harness.Push(Engine::PlatformEvent::PointerDown(1, 100, 100));
  harness.Step(30);
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenuScene");
  // 70 steps in total are about 1.17 s, past the `autoStartTime` of 1.
  harness.Step(40);
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "GameScene");
}

}  // namespace
}  // namespace ProgressTesting
