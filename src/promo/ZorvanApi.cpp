// The catalogue client: its update and the icon loads.
#include "promo/ZorvanApi.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PngImage.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/UriEscape.h"
#include "engine/WebRequest.h"
#include "promo/AppInstaller.h"
#include "promo/CatalogueRequest.h"
#include "promo/CatalogueResponse.h"
#include "savedata/ServiceSettings.h"

namespace Zorvan::Api {

// Fetches this application's catalogue entry when the component awakes and downloads icons on
// request, both as coroutines on one persistent object. Instance() creates that object, Awake()
// records it in `instance` and starts the update, and ParseResponse() turns the answer into
// currentApp. LoadIcon() does not depend on the update: it works on the entry it is given and
// stores the texture there.
ENGINE_REGISTER_COMPONENT(ZorvanApi);

ZorvanApi* ZorvanApi::instance = nullptr;

// Only the registered component clears the pointer, so destroying a second one leaves the first
// reachable.
ZorvanApi::~ZorvanApi() {
  if (instance == this) instance = nullptr;
}

// Relies on Awake() running during AddComponent: nothing else sets `instance`, so the returned
// pointer comes from there.
ZorvanApi* ZorvanApi::Instance() {
  if (!instance) {
    Engine::GameObject* object = Engine::GameObject::Create("ZorvanApi");
    object->AddComponent<ZorvanApi>();
  }
  return instance;
}

void ZorvanApi::Awake() {
  if (!instance) instance = this;
  Engine::GameObject::DontDestroyOnLoad(gameObject());
  if (UPDATE_ON_START) StartCoroutine(UpdateRoutine(), "UpdateRoutine");
}

AppInstaller* ZorvanApi::Installer() {
  if (!installer) {
    Engine::GameObject* child = Engine::GameObject::Create("AppInstaller", transform());
    installer = child->AddComponent<AppInstaller>();
  }
  return installer;
}

Engine::Routine ZorvanApi::UpdateRoutine() {
  CatalogueAnswer answer;
  co_await FetchCatalogue(answer);
  if (answer.outcome == CatalogueAnswer::Outcome::Body) ParseResponse(answer.body);
}

// The nodes point into the local `document`, so the values have to be taken from them before the
// function returns.
void ZorvanApi::ParseResponse(const std::string& text) {
  pugi::xml_document document;
  std::string error;
  pugi::xml_node response = CatalogueResponse::Parse(text, document, &error);
  if (!response) {
    // The entry read before stays: a broken answer never wipes it.
    Engine::Log::Error("XML_PARSE: " + error);
    return;
  }
  std::optional<StoreInfo> store = CatalogueResponse::PlatformStore(response.child("Store"));
  currentApp = std::make_shared<AppInfo>(CatalogueResponse::ChildText(response, "PackageName"),
                                         CatalogueResponse::ChildText(response, "AppName"),
                                         CatalogueResponse::ChildText(response, "AppIcon"),
                                         std::move(store));
}

// Sizes below 1 become 1, so 0 or -5 asks for a 1×1 icon.
void ZorvanApi::LoadIcon(const std::shared_ptr<AppInfo>& app, int textureSize) {
  if (!app) return;
  StartCoroutine(IconRoutine(app, app->AppIconURL(), std::max(1, textureSize)));
}

// Holds the entry weakly, so a running download does not keep it alive, and takes the path by
// value because the coroutine outlives the LoadIcon() call. A failure on the way ends the routine
// and leaves the entry as it was.
Engine::Routine ZorvanApi::IconRoutine(std::weak_ptr<AppInfo> app, std::string iconPath,
                                       int textureSize) {
  const std::string& host = GuitarGame::SaveData::ServiceSettings::Current().catalogueResourcesHost;
  if (host.empty() || iconPath.empty()) co_return;
  if (Engine::HasDotSegment(iconPath)) {
    Engine::Log::Warning("Icon path refused: " + iconPath);
    co_return;
  }
  Engine::WebRequestOptions options;
  options.maxBodyBytes = MAX_ICON_BYTES;
  options.timeoutSeconds = TIME_OUT_LIMIT;
  // The path is escaped, never the whole address: the host is ours, the path the catalogue's.
  std::shared_ptr<Engine::WebRequest> request =
      Engine::WebRequest::Send(host + Engine::EscapeUriPath(iconPath), options);
  co_await Engine::Await(request);
  if (!request->Succeeded()) {
    Engine::Log::Warning(request->Error());
    co_return;
  }
  std::string error;
  std::optional<Engine::Image> picture =
      Engine::DecodePng(request->Bytes(), Engine::MAX_DOWNLOADED_PICTURE_SIDE, &error);
  if (!picture) {
    Engine::Log::Warning("Icon " + request->Url() + ": " + error);
    co_return;
  }
  // The entry is looked up after the wait, when it may be gone; from here the shared pointer keeps
  // it alive until the texture is set.
  std::shared_ptr<AppInfo> target = app.lock();
  if (!target) co_return;
  Engine::Image sized = Engine::ResizeBilinear(*picture, textureSize, textureSize);
  target->SetIconTexture(Engine::Texture::Create(sized.width, sized.height, std::move(sized.rgba),
                                                 target->PackageName()));
}

}  // namespace Zorvan::Api
