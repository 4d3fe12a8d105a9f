// Advertising start-up; the advert provider and the placement rules come with their own work.
#include "ads/AdsManager.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame {

// Keeps one advertising component on a persistent object, stores its start-up settings, and
// answers each full-screen request by counting it and running the callback.
ENGINE_REGISTER_COMPONENT(AdsManager);

AdsManager* AdsManager::instance = nullptr;

AdsManager* AdsManager::Instance() {
  if (!instance) {
    Engine::GameObject* object = Engine::GameObject::Create("AdsManager");
    Engine::GameObject::DontDestroyOnLoad(object);
    instance = object->AddComponent<AdsManager>();
  }
  return instance;
}

AdsManager::~AdsManager() {
  // Another manager's destruction must not clear the current pointer. Once cleared, the next
  // Instance call creates a new object.
  if (instance == this) instance = nullptr;
}

void AdsManager::InitForFamilies(float minTime) {
  minTimeBeetweenFullScreens = minTime;
  isPersonalizedConsent = false;
  isInitialized = true;
}

void AdsManager::TryShowFullScreenAd(std::function<void()> onClosedOrNotLoaded,
                                     bool /*forceShow*/) {
  ++fullScreenRequestCount;
  // An empty function would throw if called.
  if (onClosedOrNotLoaded) onClosedOrNotLoaded();
}

}  // namespace Zorvan::GuitarGame
