// The score-bonus multiplier display: "x2" to "x5" on a background that changes with the
// multiplier, a bar filling towards the next one, and an effect past the last background.
#pragma once

#include <memory>
#include <vector>

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Reflection.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace Zorvan::GuitarGame::Game {

class GameModel;

class ScoreBonusCounter : public Engine::Component {
 public:
  // Anchored y of the counter on big screens.
  static constexpr float BIG_SCREEN_Y = -50.f;

  // Children "Container/BonusBar" (a filled image), "Container/Bg", "Container/CoverIcon" and
  // "Container/Particle".
  Engine::Handle<Engine::UI::Image> bonusBar;
  Engine::Handle<Engine::UI::Image> bgImage;
  Engine::Handle<Engine::GameObject> coverIcon;
  Engine::Handle<Engine::GameObject> particle;
  // Authored: backgrounds by multiplier, index 0 without a bonus, m − 1 for multiplier m.
  std::vector<std::shared_ptr<Engine::Sprite>> bonusBg;
  // Authored: the multiplier's label.
  Engine::Handle<Engine::UI::Text> counterText;
  // The multiplier-up clip's player on this object.
  Engine::Handle<Engine::Animation> anim;

  void SetGameModel(GameModel* model);
  void UpdateCounter();
  void UpdateProgress();
  void OnGameStateChange();
  // Hook of the multiplier-up clip.
  void OnStopAnimation();

  int CurrentBgIndex() const { return currentBgIndex; }
  bool IsParticleEnabled() const { return isParticleEnabled; }
  int LastMultiplier() const { return lastMultiplier; }
  GameModel* Model() const { return gameModel; }

  void Reflect(Engine::Reflector& r) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void SetBgIndex(int index);
  void SetParticleActive(bool active);

  GameModel* gameModel = nullptr;
  Engine::Subscription progressSubscription;
  Engine::Subscription counterSubscription;
  Engine::Subscription stateSubscription;

  int currentBgIndex = 0;
  bool isParticleEnabled = false;
  int lastMultiplier = 1;
};

}  // namespace Zorvan::GuitarGame::Game
