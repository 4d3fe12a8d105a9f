// Sign-in to the game service; scores, leaderboards and achievements come with their own work.
#include "social/SocialPlatform.h"

#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::GuitarSocial {

ENGINE_REGISTER_COMPONENT(SocialPlatform);

void SocialPlatform::Awake() { LogIn(); }

void SocialPlatform::LogIn(std::function<void()> /*afterSignIn*/) {
  // No game service is connected in this build: the sign-in fails silently, as a failed one does.
}

}  // namespace Zorvan::GuitarGame::GuitarSocial
