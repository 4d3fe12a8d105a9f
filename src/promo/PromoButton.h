// The menu's promotion button: shows the remote database's promotion (title and downloaded
// picture) when there is one, else its authored defaults, and opens the promoted store page.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/EventHandlers.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace Zorvan::FirebaseUtils {

class PromoButton : public Engine::Component, public Engine::IPointerClickHandler {
 public:
  static constexpr const char* CLICK_EVENT = "promo_button_click";

  // Authored: what the button shows without a promotion (the iOS three are unused here).
  std::shared_ptr<Engine::Sprite> defaultSpriteAndroid;
  std::string defaultTitleAndroid;
  std::string defaultStoreLinkAndroid;
  std::shared_ptr<Engine::Sprite> defaultSpriteIOS;
  std::string defaultTitleIOS;
  std::string defaultStoreLinkIOS;

  // The address a click opens.
  const std::string& StoreLink() const { return storeLink; }
  // Shows the cached promotion when its picture is there, else the defaults.
  void UpdateView();

  void OnPointerClick(Engine::PointerEventData& data) override;
  void Reflect(Engine::Reflector& r) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void ApplyDefaults();
  void Show(const std::string& title, std::shared_ptr<Engine::Sprite> sprite);

  std::string storeLink;
  std::string defaultStoreLink;
  Engine::Handle<Engine::UI::Text> label;
  Engine::Handle<Engine::UI::Image> image;
  Engine::Subscription promoChange;
  Engine::Subscription remoteReady;
};

}  // namespace Zorvan::FirebaseUtils
