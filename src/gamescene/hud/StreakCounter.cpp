// The streak counter's display rules, its fades and its bonus celebration.
#include "gamescene/hud/StreakCounter.h"

#include <string>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "game/GameModel.h"
#include "ui/ScreenClass.h"

namespace Zorvan::GuitarGame::Game {

ENGINE_REGISTER_COMPONENT(StreakCounter);

namespace {


// Pixels of a notch at the top of the screen, in reference-screen units.
constexpr float NOTCH_OFFSET = 132.f;
constexpr float BIG_SCREEN_Y_FACTOR = 0.75f;

}  // namespace

void StreakCounter::Reflect(Engine::Reflector& r) {
  r.Field("electricityBoltFx", electricityBoltFx);
  r.Field("electricityBoltFx2", electricityBoltFx2);
  r.Field("thunderFx", thunderFx);
  r.Field("showColor", showColor);
  r.Field("hideColor", hideColor);
  r.Method("OnBonusAnimationEnd", [this] { OnBonusAnimationEnd(); });
  r.Method("OnStopAnimation", [this] { OnStopAnimation(); });
}

void StreakCounter::Awake() {
  streakText = transform()->FindComponent<Engine::UI::Text>("Container/StreakText");
  hitText = transform()->FindComponent<Engine::UI::Text>("Container/HitText");
  comboText = transform()->FindComponent<Engine::UI::Text>("Container/ComboText");
  container = transform()->FindComponent<Engine::RectTransform>("Container");
  anim = GetComponent<Engine::Animation>();
  if (Engine::RectTransform* rect = container.Get()) {
    containerScale = rect->LocalScale();
    containerRotation = rect->LocalRotation();
  }
  Hide(false);
}

void StreakCounter::OnEnable() {
  Subscribe();
}

void StreakCounter::OnDisable() {
  Unsubscribe();
  // A fade cut short by the object's deactivation ends where it was going.
  FinishFade();
}

void StreakCounter::Init() {
  auto* rect = dynamic_cast<Engine::RectTransform*>(transform());
  if (!rect) return;
  if (UI::ScreenClass::IsIPhoneX()) {
    const auto* parent = dynamic_cast<const Engine::RectTransform*>(rect->Parent());
    const float h = parent ? parent->Size().y : 0.f;
    const float H = static_cast<float>(Engine::Screen::Height());
    const float y = rect->AnchoredPosition().y;
    rect->SetAnchoredPosition({0, H > 0 ? y - NOTCH_OFFSET * h / H : y});
  }
  if (UI::ScreenClass::IsBigScreen())
    rect->SetAnchoredPosition({0, BIG_SCREEN_Y_FACTOR * rect->AnchoredPosition().y});
}

void StreakCounter::SetGameModel(GameModel* model) {
  Unsubscribe();
  gameModel = model;
  if (IsActiveAndEnabled()) Subscribe();
}

void StreakCounter::Subscribe() {
  if (gameModel) streakSubscription = gameModel->OnStreakChange.Add([this] { UpdateCounter(); });
}

// A model freed before its replacement arrives (the next level) has taken the subscription with
// it, which then reads as none.
void StreakCounter::Unsubscribe() {
  if (streakSubscription) gameModel->OnStreakChange.Remove(streakSubscription);
  streakSubscription = {};
}

void StreakCounter::UpdateCounter() {
  // The celebration keeps its number, and a miss during it does not hide the counter.
  if (isBonusAnimating || !gameModel) return;
  const int streak = gameModel->StreakCount();
  if (streak == 0) {
    Hide(true);
    return;
  }
  // A difficulty without streak bonuses (0 or less) never celebrates.
  const int bonusStreak = GameModel::BONUS_STREAK;
  if (bonusStreak <= 0 || streak % bonusStreak != 0) {
    Show(true);
  } else {
    // A fade cut short here ends where it was going: with several completions in one frame
    // (the clear way), the number would otherwise stay invisible for the whole streak.
    FinishFade();
    isBonusAnimating = true;
    if (Engine::Animation* a = anim.Get()) {
      a->Stop();
      a->Play();
    }
    for (Engine::ParticleSystem* fx :
         {electricityBoltFx.Get(), electricityBoltFx2.Get(), thunderFx.Get()})
      if (fx) fx->Play();
  }
  ShowStreakNumber();
}

void StreakCounter::ShowStreakNumber() {
  if (Engine::UI::Text* text = streakText.Get(); text && gameModel)
    text->text = std::to_string(gameModel->StreakCount());
}

void StreakCounter::Show(bool animate) {
  if (!isHide) return;
  isHide = false;
  FadeTo(showColor, animate);
}

void StreakCounter::Hide(bool animate) {
  if (isHide) return;
  isHide = true;
  FadeTo(hideColor, animate);
}

void StreakCounter::FadeTo(Engine::Color target, bool animate) {
  StopFade();
  if (!animate || !gameObject()->ActiveInHierarchy()) {
    SetTextsColor(target);
    return;
  }
  fadeTarget = target;
  isFading = true;
  fadeRoutine = StartCoroutine(FadeText(target));
}

void StreakCounter::StopFade() {
  if (!isFading) return;
  StopCoroutine(fadeRoutine);
  isFading = false;
}

void StreakCounter::FinishFade() {
  if (!isFading) return;
  StopFade();
  SetTextsColor(fadeTarget);
}

void StreakCounter::SetTextsColor(Engine::Color color) {
  for (Engine::UI::Text* text : {streakText.Get(), hitText.Get(), comboText.Get()})
    if (text) text->color = color;
}

Engine::Routine StreakCounter::FadeText(Engine::Color target) {
  startColor = streakText ? streakText->color : target;
  timeColor = 0;
  while (timeColor <= 1) {
    tmpColor = Engine::Color::Lerp(startColor, target, timeColor);
    SetTextsColor(tmpColor);
    timeColor += Engine::Time::DeltaTime() * FADE_SPEED;
    co_await Engine::NextFrame();
  }
  SetTextsColor(target);
  isFading = false;
}

// A clip stopped half-way keeps what it last set: the container is put back at rest, so that a
// restart during the celebration does not leave the counter enlarged or tilted.
void StreakCounter::StopBonusAnimation() {
  isBonusAnimating = false;
  if (Engine::Animation* a = anim.Get()) a->Stop();
  if (Engine::RectTransform* rect = container.Get()) {
    rect->SetLocalScale(containerScale);
    rect->SetLocalRotation(containerRotation);
  }
  ShowStreakNumber();
}

void StreakCounter::OnBonusAnimationEnd() {
  isBonusAnimating = false;
}

void StreakCounter::OnStopAnimation() {
  if (Engine::Animation* a = anim.Get()) a->Stop();
}

}  // namespace Zorvan::GuitarGame::Game
