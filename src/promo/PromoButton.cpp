// The promotion button: its view from the cached promotion, and its click.
#include "promo/PromoButton.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Analytics.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/PngImage.h"
#include "engine/Reflection.h"
#include "promo/AndroidUtils.h"
#include "promo/FirebaseManager.h"

namespace Zorvan::FirebaseUtils {

// Shows the cached promotion, or the default title, picture and link when there is none to show,
// and opens the current link on a click. Start, OnInit and OnPromoDataChange all lead to
// UpdateView, which takes the entry from FirebaseManager and has LoadPicture read the downloaded
// file. Title, picture and storeLink are changed together, so a click leads to the promotion on
// view.
ENGINE_REGISTER_COMPONENT(PromoButton);

namespace {

// The downloaded picture as a sprite of the whole image, pivot at the centre; none (logged) when
// the file is not a picture we accept.
std::shared_ptr<Engine::Sprite> LoadPicture(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // The size is checked before anything is read, so an oversized file is not loaded into memory. A
  // missing file ends here too, through `ec`.
  if (ec || size > FirebaseManager::MAX_PICTURE_BYTES) {
    Engine::Log::Warning("PromoButton: " + path + " cannot be read");
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  std::string error;
  std::optional<Engine::Image> picture =
      Engine::DecodePng(bytes, Engine::MAX_DOWNLOADED_PICTURE_SIDE, &error);
  if (!picture) {
    Engine::Log::Warning("PromoButton: " + path + ": " + error);
    return nullptr;
  }
  const auto w = static_cast<float>(picture->width);
  const auto h = static_cast<float>(picture->height);
  auto texture = Engine::Texture::Create(picture->width, picture->height, std::move(picture->rgba),
                                         "promoBtnIcon");
  return Engine::Sprite::Create(texture, Engine::Rect{0, 0, w, h}, {0.5f, 0.5f}, 100,
                                "promoBtnIcon");
}

}  // namespace

void PromoButton::Reflect(Engine::Reflector& r) {
  r.Field("defaultSpriteAndroid", defaultSpriteAndroid);
  r.Field("defaultTitleAndroid", defaultTitleAndroid);
  r.Field("defaultStoreLinkAndroid", defaultStoreLinkAndroid);
  r.Field("defaultSpriteIOS", defaultSpriteIOS);
  r.Field("defaultTitleIOS", defaultTitleIOS);
  r.Field("defaultStoreLinkIOS", defaultStoreLinkIOS);
}

void PromoButton::Awake() {
  label = GetComponentInChildren<Engine::UI::Text>(true);
  image = GetComponent<Engine::UI::Image>();
}

void PromoButton::OnEnable() {
  promoChange = FirebaseManager::OnPromoDataChange.Add([this] { UpdateView(); });
  // A button shown before the remote services are up asks again once they are, so the first
  // read is not left to a later change.
  remoteReady = FirebaseManager::OnInit.Add([this] { UpdateView(); });
}

void PromoButton::OnDisable() {
  // Both events are static and their handlers capture this object, so a handler left behind could
  // be called on a button that is hidden or gone.
  FirebaseManager::OnPromoDataChange.Remove(promoChange);
  FirebaseManager::OnInit.Remove(remoteReady);
}

void PromoButton::Start() {
  defaultStoreLink = defaultStoreLinkAndroid;
  ApplyDefaults();
  UpdateView();
}

void PromoButton::ApplyDefaults() {
  storeLink = Api::AndroidUtils::GetStoreURL(defaultStoreLink);
  Show(defaultTitleAndroid, defaultSpriteAndroid);
}

void PromoButton::Show(const std::string& title, std::shared_ptr<Engine::Sprite> sprite) {
  // Awake may have found no label or no image; the button then shows the part it has.
  if (label) label->text = title;
  if (image) image->sprite = std::move(sprite);
}

void PromoButton::UpdateView() {
  // This call may itself start a read, whose end can raise OnPromoDataChange and lead back here.
  // The manager's limits on reads keep that from going round in a loop.
  const PromoData* data = FirebaseManager::Instance()->GetPromoData();
  const std::string path = FirebaseManager::PromoImagePath();
  std::error_code ec;
  // The entry and the file are stored separately, so a cached entry alone is not enough: with
  // version 3 cached but the picture deleted, the defaults are shown until it has been downloaded
  // again.
  if (data && data->version != 0 && std::filesystem::exists(path, ec)) {
    Engine::Log::Info("icon exists at path: " + path);
    std::shared_ptr<Engine::Sprite> picture = LoadPicture(path);
    if (!picture) return ApplyDefaults();
    // Link and view change only once the picture has loaded; a file that cannot be decoded brings
    // back the default link along with the default title and picture.
    storeLink = Api::AndroidUtils::GetStoreURL(data->storeLink);
    Show(data->name, std::move(picture));
    return;
  }
  if (data && data->version != 0) Engine::Log::Info("icon not exists at path: " + path);
  ApplyDefaults();
}

void PromoButton::OnPointerClick(Engine::PointerEventData& /*data*/) {
  // With an empty link nothing is opened, but the click is still logged.
  if (!storeLink.empty()) Engine::Application::OpenURL(storeLink);
  Engine::Analytics::LogEvent(CLICK_EVENT);
}

}  // namespace Zorvan::FirebaseUtils
