// The gateway to the platform game service. For now only sign-in, which no service answers yet.
#pragma once

#include <functional>
#include <string_view>

#include "engine/Component.h"

namespace Zorvan::GuitarGame::SaveData {
struct Level;
}

namespace Zorvan::GuitarGame::GuitarSocial {

class SocialPlatform : public Engine::Component {
 public:
  // Asks the game service to sign the local player in; with no service, the sign-in fails and
  // nothing happens (`afterSignIn` is not called).
  void LogIn(std::function<void()> afterSignIn = {});
  static void LogOut() {}
  // Virtual so that a stand-in service can answer for the progress update's reports.
  virtual bool IsLoggedIn() const { return false; }
  // Score reports of the progress update; with no service connected they send nothing.
  virtual void ReportBestScoreForLevel(SaveData::Level& /*level*/) {}
  virtual void ReportTotalScore(int /*score*/) {}
  virtual void ReportScore(int /*score*/, std::string_view /*leaderboardId*/) {}

 protected:
  void Awake() override;
};

}  // namespace Zorvan::GuitarGame::GuitarSocial
