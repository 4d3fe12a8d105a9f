// The single entry point to advertising. For now: start-up and the full-screen interval only.
#pragma once

#include <functional>

#include "engine/Component.h"

namespace Zorvan::GuitarGame {

class AdsManager : public Engine::Component {
 public:
  // The manager on its own persistent object "AdsManager", created on first use. Never null
  // while a runtime lives.
  static AdsManager* Instance();

  // Sets the minimum interval between full-screen adverts, asks for non-personalised adverts
  // and starts advertising.
  void InitForFamilies(float minTimeBeetweenFullScreens = 0);

  // Shows a full-screen advert when one is available and allowed; `onClosedOrNotLoaded` runs
  // exactly once afterwards. No advert provider answers yet, so it runs at once.
  void TryShowFullScreenAd(std::function<void()> onClosedOrNotLoaded = {}, bool forceShow = false);
  // Full-screen requests made so far.
  int FullScreenRequestCount() const { return fullScreenRequestCount; }

  float MinTimeBeetweenFullScreens() const { return minTimeBeetweenFullScreens; }
  bool IsInitialized() const { return isInitialized; }

  ~AdsManager() override;

 private:
  static AdsManager* instance;
  float minTimeBeetweenFullScreens = 0;
  bool isPersonalizedConsent = false;
  bool isInitialized = false;
  int fullScreenRequestCount = 0;
};

}  // namespace Zorvan::GuitarGame
