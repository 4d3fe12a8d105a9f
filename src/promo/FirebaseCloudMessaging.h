// Receives push messages; for now only present, as the remote services come with their own work.
#pragma once

#include "engine/Component.h"

namespace Zorvan::FirebaseUtils {

class FirebaseCloudMessaging : public Engine::Component {
 public:
  // Called when the main menu and the map open; no effect.
  static void ClearRemoteNotifications() {}
};

}  // namespace Zorvan::FirebaseUtils
