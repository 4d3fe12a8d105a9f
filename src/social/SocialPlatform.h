// The gateway to the platform game service. For now only sign-in, which no service answers yet.
#pragma once

#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "game/ScoreReporter.h"

namespace Zorvan::GuitarGame::GuitarSocial {

// The progress update sends its score reports here.
class SocialPlatform : public Engine::Component, public Game::ScoreReporter {
 public:
  // Asks the game service to sign the local player in; with no service, the sign-in fails and
  // nothing happens (`afterSignIn` is not called).
  void LogIn(std::function<void()> afterSignIn = {});
  static void LogOut() {}
  // Virtual so that a stand-in service can answer for the progress update's reports.
  bool IsLoggedIn() const override { return false; }
  // Score reports of the progress update; with no service connected they send nothing.
  void ReportBestScoreForLevel(SaveData::Level& /*level*/) override {}
  void ReportTotalScore(int /*score*/) override {}
  void ReportScore(int /*score*/, std::string_view /*leaderboardId*/) override {}

 protected:
  void Awake() override;
};

}  // namespace Zorvan::GuitarGame::GuitarSocial
