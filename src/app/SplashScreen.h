// The first scene's component: starts advertising and hands over to the main menu once.
#pragma once

#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"

namespace Zorvan::GuitarGame {

class SplashScreen : public Engine::Component {
 public:
  float waitForAdTime = 5.0f;  // longest wait for a full-screen advert, unscaled seconds
  bool isWaitForFullScreenAd = false;
  bool isAdLoaded = false;  // nothing sets it yet: no advert loads at start-up
  // Authored: how the splash ends. The intro (the default) shows the logo for `introTime`
  // unscaled seconds, then OnAfterInitAds; otherwise WaitForFullScreenAd runs from the start.
  bool waitForFullScreenAd = false;
  float introTime = 0.5f;

  void OnAfterInitAds();
  Engine::Routine WaitForFullScreenAd();

  void Reflect(Engine::Reflector& r) override {
    r.Field("waitForAdTime", waitForAdTime);
    r.Field("waitForFullScreenAd", waitForFullScreenAd);
    r.Field("introTime", introTime);
    r.Method("OnAfterInitAds", [this] { OnAfterInitAds(); });
  }

 protected:
  void Start() override;

 private:
  Engine::Routine PlayIntro();
  void HandOver();

  bool hasHandedOver = false;
};

}  // namespace Zorvan::GuitarGame
