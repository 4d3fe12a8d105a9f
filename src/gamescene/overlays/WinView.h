// The result view of a song: its numbers, the badges earned, and the storing of the result.
#pragma once

#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "ui/BadgeView.h"

namespace Zorvan::GuitarGame::Game {

// Declares the component that presents a finished song's numbers and badges. Labels, effect
// objects, badges and sounds are exposed through Reflect, while the game model arrives by
// SetGameModel, which only stores the pointer and redraws nothing. UpdateView and ShowBadges are
// private, so other code drives the view through Show and Hide and asks for its state with IsHide.
class GameModel;

class WinView : public Engine::Component {
 public:
  static constexpr float BADGES_DELAY = 0.5f;
  static constexpr float BADGE_INTERVAL = 0.7f;

  Engine::Handle<Engine::UI::Text> scoreLabel;
  Engine::Handle<Engine::UI::Text> maxComboLabel;
  Engine::Handle<Engine::UI::Text> hitRateLabel;
  Engine::Handle<Engine::UI::Text> perfectHitLabel;
  Engine::Handle<Engine::UI::Text> greatHitLabel;
  Engine::Handle<Engine::UI::Text> goodHitLabel;
  Engine::Handle<Engine::UI::Text> badHitLabel;
  Engine::Handle<Engine::UI::Text> missHitLabel;
  Engine::Handle<Engine::UI::Text> multiplierScoreLabel;
  Engine::Handle<Engine::GameObject> score1Fx;
  Engine::Handle<Engine::GameObject> score2Fx;
  // The star badges, then the perfect badge.
  std::vector<Engine::Handle<UI::BadgeView>> badges;
  // Shared ownership keeps each clip alive for as long as the view holds it.
  std::shared_ptr<Engine::AudioClip> slideSound;
  std::shared_ptr<Engine::AudioClip> riffSound;

  // Shows the view (if hidden) and updates it; a result is stored once per showing.
  void SetGameModel(GameModel* model) { gameModel = model; }
  void Show();
  void Hide();
  bool IsHide() const { return isHide; }

  void Reflect(Engine::Reflector& r) override {
    r.Field("scoreLabel", scoreLabel);
    r.Field("maxComboLabel", maxComboLabel);
    r.Field("hitRateLabel", hitRateLabel);
    r.Field("perfectHitLabel", perfectHitLabel);
    r.Field("greatHitLabel", greatHitLabel);
    r.Field("goodHitLabel", goodHitLabel);
    r.Field("badHitLabel", badHitLabel);
    r.Field("missHitLabel", missHitLabel);
    r.Field("multiplierScoreLabel", multiplierScoreLabel);
    r.Field("score1Fx", score1Fx);
    r.Field("score2Fx", score2Fx);
    r.Field("badges", badges);
    r.Field("slideSound", slideSound);
    r.Field("riffSound", riffSound);
  }

 protected:
  void Awake() override;

 private:
  void UpdateView();
  // Takes both values by copy, so they stay valid while the routine is suspended.
  Engine::Routine ShowBadges(int current, int best);

  // Not owned: null until SetGameModel is called, and the model must outlive its use here.
  GameModel* gameModel = nullptr;
  // Starts as true, so IsHide reports a hidden view before the first Show.
  bool isHide = true;
  bool isResultStored = false;
};

}  // namespace Zorvan::GuitarGame::Game
