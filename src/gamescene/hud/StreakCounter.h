// The streak display: the number of notes hit in a row, faded in and out, and a celebration
// with an animation and three effects at every streak bonus.
#pragma once

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Text.h"

namespace Zorvan::GuitarGame::Game {

class GameModel;

class StreakCounter : public Engine::Component {
 public:
  // Fade speed: a fade takes 1 / FADE_SPEED seconds of game time.
  static constexpr float FADE_SPEED = 5.f;

  // Children "Container/StreakText", "Container/HitText", "Container/ComboText", "Container".
  Engine::Handle<Engine::UI::Text> streakText;
  Engine::Handle<Engine::UI::Text> hitText;
  Engine::Handle<Engine::UI::Text> comboText;
  Engine::Handle<Engine::RectTransform> container;
  // The bonus clip's player on this object.
  Engine::Handle<Engine::Animation> anim;
  // Authored: played on a streak bonus.
  Engine::Handle<Engine::ParticleSystem> electricityBoltFx;
  Engine::Handle<Engine::ParticleSystem> electricityBoltFx2;
  Engine::Handle<Engine::ParticleSystem> thunderFx;
  Engine::Color showColor{1, 1, 1, 1};
  Engine::Color hideColor{1, 1, 1, 0};

  // Moves the counter clear of a notch and up on big screens; once, at set-up.
  void Init();
  void SetGameModel(GameModel* model);
  // Redraws from the model's streak.
  void UpdateCounter();
  void Show(bool animate);
  void Hide(bool animate);
  // The song (re)starts: the celebration ends at once.
  void StopBonusAnimation();
  // Hooks of the bonus clip.
  void OnBonusAnimationEnd();
  void OnStopAnimation();

  bool IsHide() const { return isHide; }
  bool IsBonusAnimating() const { return isBonusAnimating; }
  GameModel* Model() const { return gameModel; }

  void Reflect(Engine::Reflector& r) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void StopFade();
  void FinishFade();
  void FadeTo(Engine::Color target, bool animate);
  void SetTextsColor(Engine::Color color);
  void ShowStreakNumber();
  Engine::Routine FadeText(Engine::Color target);

  GameModel* gameModel = nullptr;
  Engine::Subscription streakSubscription;

  bool isHide = false;
  bool isBonusAnimating = false;
  float timeColor = 0;
  Engine::Color startColor;
  Engine::Color tmpColor;
  Engine::Color fadeTarget;
  bool isFading = false;
  // The container at rest, which the bonus clip scales and turns.
  Engine::Vector3 containerScale{1, 1, 1};
  Engine::Quaternion containerRotation;
  Engine::RoutineHandle fadeRoutine;
};

}  // namespace Zorvan::GuitarGame::Game
