// The splash scene: advertising start-up, a short intro, then the main menu.
#include "app/SplashScreen.h"

#include "ads/AdsManager.h"
#include "app/GameManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "savedata/Constants.h"

namespace Zorvan::GuitarGame {

ENGINE_REGISTER_COMPONENT(SplashScreen);

namespace {
constexpr float MIN_TIME_BETWEEN_FULL_SCREENS = 60.f;
}

void SplashScreen::Start() {
  // The manager loads the stored progress while the intro plays, not when the menu opens.
  GameManager::Instance();
  AdsManager::Instance()->InitForFamilies(MIN_TIME_BETWEEN_FULL_SCREENS);
  if (waitForFullScreenAd) {
    StartCoroutine(WaitForFullScreenAd(), "WaitForFullScreenAd");
  } else {
    StartCoroutine(PlayIntro(), "PlayIntro");
  }
}

Engine::Routine SplashScreen::PlayIntro() {
  co_await Engine::WaitSecondsRealtime(introTime);
  OnAfterInitAds();
}

void SplashScreen::OnAfterInitAds() {
  HandOver();
}

Engine::Routine SplashScreen::WaitForFullScreenAd() {
  isWaitForFullScreenAd = true;
  co_await Engine::NextFrame();
  float waited = 0;
  while (!isAdLoaded && waited < waitForAdTime) {
    co_await Engine::NextFrame();
    waited += Engine::Time::UnscaledDeltaTime();
  }
  if (!isAdLoaded) {
    Engine::Log::Warning("splash WaitForFullScreenAd reach end");
    isWaitForFullScreenAd = false;
    HandOver();
  }
}

// Both endings lead here; the main menu is loaded once whichever comes first.
void SplashScreen::HandOver() {
  if (hasHandedOver) return;
  hasHandedOver = true;
  GameManager::Instance()->LoadScene(Constants::SceneNames::MAIN_MENU);
}

}  // namespace Zorvan::GuitarGame
