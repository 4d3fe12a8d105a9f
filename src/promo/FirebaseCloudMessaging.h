// Receives push messages: registers with the push service once the remote services are up,
// keeps the registration token and the newest message's id, and logs each message's sender.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"

namespace Engine {
class PushClient;
struct PushMessage;
}  // namespace Engine

namespace Zorvan::FirebaseUtils {

class FirebaseCloudMessaging : public Engine::Component {
 public:
  // The registration token is a credential: stored, never logged or shown.
  static constexpr const char* TOKEN_KEY = "PushToken";
  static constexpr const char* LAST_MESSAGE_KEY = "PushLastMessageId";

  FirebaseCloudMessaging();
  ~FirebaseCloudMessaging() override;

  // Called when the main menu and the map open. The desktop shows no notifications of its own,
  // so there is nothing to clear.
  static void ClearRemoteNotifications() {}

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void TokenReceived(const std::string& token);
  void MessageReceived(const Engine::PushMessage& message);

  std::unique_ptr<Engine::PushClient> client;
  Engine::Subscription onInit;
};

}  // namespace Zorvan::FirebaseUtils
