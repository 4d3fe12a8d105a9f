// The gateway to the platform game service. For now only sign-in, which no service answers yet.
#pragma once

#include <functional>

#include "engine/Component.h"

namespace Zorvan::GuitarGame::GuitarSocial {

class SocialPlatform : public Engine::Component {
 public:
  // Asks the game service to sign the local player in; with no service, the sign-in fails and
  // nothing happens (`afterSignIn` is not called).
  void LogIn(std::function<void()> afterSignIn = {});
  static void LogOut() {}
  bool IsLoggedIn() const { return false; }

 protected:
  void Awake() override;
};

}  // namespace Zorvan::GuitarGame::GuitarSocial
