// Push messages through the engine's push client.
#include "promo/FirebaseCloudMessaging.h"

#include <charconv>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/PushClient.h"
#include "engine/TypeRegistry.h"
#include "promo/FirebaseManager.h"
#include "savedata/ServiceSettings.h"

namespace Zorvan::FirebaseUtils {

// Ties the push client to the component's life. Start subscribes at once or waits for
// FirebaseManager's OnInit; Subscribe then creates the client, if a push address is configured,
// and attaches the two handlers. Update drives the client, and the handlers write the token and
// the newest message id to the preferences, where Subscribe picks them up in the next run.
ENGINE_REGISTER_COMPONENT(FirebaseCloudMessaging);

namespace {

std::int64_t StoredLastMessageId() {
  const std::string text = Engine::Prefs::GetString(FirebaseCloudMessaging::LAST_MESSAGE_KEY);
  std::int64_t id = 0;
  // Text without a leading number, or with one too large, leaves the id at 0, while "42x" still
  // reads as 42.
  std::from_chars(text.data(), text.data() + text.size(), id);
  return id;
}

// A sender name from the network, fit for one log line.
std::string Printable(const std::string& text) {
  std::string out;
  // Control characters, line breaks among them, become '?'. The cast matters where char is signed:
  // bytes from 0x80 up would be negative there and be replaced too.
  for (char c : text.substr(0, 200))
    out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  return out;
}

}  // namespace

FirebaseCloudMessaging::FirebaseCloudMessaging() = default;
FirebaseCloudMessaging::~FirebaseCloudMessaging() = default;

void FirebaseCloudMessaging::Start() {
  FirebaseManager* manager = FirebaseManager::Instance();
  // The manager raises OnInit once, in its own Start, so a component that starts later would wait
  // for it in vain and has to subscribe directly.
  if (manager && manager->IsFirebaseInitialized()) {
    Subscribe();
    return;
  }
  FirebaseManager::OnInit.Remove(onInit);
  onInit = FirebaseManager::OnInit.Add([this] { Subscribe(); });
}

void FirebaseCloudMessaging::Update() {
  if (client) client->Update();
}

void FirebaseCloudMessaging::OnDestroy() {
  // The handler captures this object and the event is static, so it must not stay registered after
  // the component is gone.
  FirebaseManager::OnInit.Remove(onInit);
  client.reset();
}

void FirebaseCloudMessaging::Subscribe() {
  FirebaseManager::OnInit.Remove(onInit);
  // An existing client is kept, so a further call neither replaces it nor attaches its handlers
  // twice.
  if (client) return;
  Engine::Log::Info("Init FirebaseMessaging");
  const auto& settings = GuitarGame::SaveData::ServiceSettings::Current();
  if (settings.pushUrl.empty()) return;  // no push service configured
  Engine::PushClient::Settings push;
  push.baseUrl = settings.pushUrl;
  push.waitSeconds = settings.pushWaitSeconds;
  push.retrySeconds = settings.pushRetrySeconds;
  client = std::make_unique<Engine::PushClient>(push, Engine::Prefs::GetString(TOKEN_KEY),
                                                StoredLastMessageId());
  client->OnTokenReceived.Add([this](const std::string& token) { TokenReceived(token); });
  client->OnMessageReceived.Add([this](const Engine::PushMessage& m) { MessageReceived(m); });
}

void FirebaseCloudMessaging::TokenReceived(const std::string& token) {
  Engine::Prefs::SetString(TOKEN_KEY, token);
  Engine::Prefs::Save();
  Engine::Log::Info("Received a registration token");
}

void FirebaseCloudMessaging::MessageReceived(const Engine::PushMessage& message) {
  // Stored before it is handled: a crash afterwards never delivers the same message again.
  Engine::Prefs::SetString(LAST_MESSAGE_KEY, std::to_string(message.id));
  Engine::Prefs::Save();
  Engine::Log::Info("Received a new message from: " + Printable(message.from));
}

}  // namespace Zorvan::FirebaseUtils
