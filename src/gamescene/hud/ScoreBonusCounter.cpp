// The multiplier display's rules: animation on the way up, background, label, bar and effect.
#include "gamescene/hud/ScoreBonusCounter.h"

#include <string>

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "game/GameModel.h"
#include "ui/ScreenClass.h"

namespace Zorvan::GuitarGame::Game {

// Turns the game model's score-bonus events into the multiplier display. Awake finds the child
// parts, and from then on the component listens to its model only while enabled, with separate
// handlers for the bar, the multiplier and the game state. A multiplier change picks background
// and label and records whether the effect is wanted; a game-state change shows or hides the
// effect from that record without altering it. Start draws the multiplier once, so a model set
// after Start appears only with its next event.
ENGINE_REGISTER_COMPONENT(ScoreBonusCounter);

namespace {


Engine::GameObject* FindChildObject(Engine::Transform* root, std::string_view path) {
  Engine::Transform* t = root->Find(path);
  return t ? t->gameObject() : nullptr;
}

}  // namespace

void ScoreBonusCounter::Reflect(Engine::Reflector& r) {
  r.Field("bonusBg", bonusBg);
  r.Field("counterText", counterText);
  r.Method("OnStopAnimation", [this] { OnStopAnimation(); });
}

void ScoreBonusCounter::Awake() {
  bonusBar = transform()->FindComponent<Engine::UI::Image>("Container/BonusBar");
  bgImage = transform()->FindComponent<Engine::UI::Image>("Container/Bg");
  coverIcon = FindChildObject(transform(), "Container/CoverIcon");
  particle = FindChildObject(transform(), "Container/Particle");
  anim = GetComponent<Engine::Animation>();
  SetParticleActive(false);
}

void ScoreBonusCounter::OnEnable() {
  Subscribe();
}

void ScoreBonusCounter::OnDisable() {
  Unsubscribe();
}

void ScoreBonusCounter::Start() {
  if (UI::ScreenClass::IsBigScreen()) {
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(transform()))
      rect->SetAnchoredPosition({rect->AnchoredPosition().x, BIG_SCREEN_Y});
  }
  UpdateCounter();
}

void ScoreBonusCounter::SetGameModel(GameModel* model) {
  // Has to run before the pointer changes, because the handlers are removed through gameModel,
  // which must still be the old model. If the component is disabled, nothing is added here and
  // OnEnable subscribes later.
  Unsubscribe();
  gameModel = model;
  if (IsActiveAndEnabled()) Subscribe();
}

void ScoreBonusCounter::Subscribe() {
  if (!gameModel) return;
  progressSubscription = gameModel->OnScoreBonusProgressChange.Add([this] { UpdateProgress(); });
  counterSubscription = gameModel->OnScoreBonusChange.Add([this] { UpdateCounter(); });
  stateSubscription = gameModel->OnGameStateChange.Add([this] { OnGameStateChange(); });
}

// A model freed before its replacement arrives (the next level) has taken the subscriptions
// with it, which then read as none.
void ScoreBonusCounter::Unsubscribe() {
  if (progressSubscription) gameModel->OnScoreBonusProgressChange.Remove(progressSubscription);
  if (counterSubscription) gameModel->OnScoreBonusChange.Remove(counterSubscription);
  if (stateSubscription) gameModel->OnGameStateChange.Remove(stateSubscription);
  // Clearing them lets a second call, such as OnDisable after SetGameModel(nullptr), pass without
  // touching gameModel.
  progressSubscription = counterSubscription = stateSubscription = {};
}

void ScoreBonusCounter::UpdateCounter() {
  if (!gameModel) {
    Engine::Log::Warning("gameModel == null");
    return;
  }
  const int m = gameModel->ScoreBonusMultiplier();
  const int n = static_cast<int>(bonusBg.size());
  // Compared before lastMultiplier is overwritten, so only a rise plays the clip: 2 to 3 does, 3
  // to 2 and a repeated 3 do not.
  if (m > 1 && m > lastMultiplier) {
    if (Engine::Animation* a = anim.Get()) a->Play();
  }
  lastMultiplier = m;
  if (m < 2) {
    SetBgIndex(0);
    isParticleEnabled = false;
    SetParticleActive(false);
    if (Engine::UI::Text* text = counterText.Get()) text->text.clear();
    return;
  }
  // With four backgrounds, multiplier 3 gives a = 2 and background 2 without the effect, while
  // multiplier 5 gives a = 4, which is held at background 3 and turns the effect on.
  const int a = m - 1;
  SetBgIndex(a < n ? a : n - 1);
  isParticleEnabled = a >= n;
  SetParticleActive(isParticleEnabled);
  if (Engine::UI::Text* text = counterText.Get()) text->text = "x" + std::to_string(m);
}

void ScoreBonusCounter::SetBgIndex(int index) {
  // The range check also covers an empty bonusBg, where UpdateCounter passes -1 or 0. As
  // currentBgIndex starts at 0, a first request for 0 leaves the image's own sprite in place.
  if (index == currentBgIndex || index < 0 || index >= static_cast<int>(bonusBg.size())) return;
  currentBgIndex = index;
  if (Engine::UI::Image* image = bgImage.Get()) image->sprite = bonusBg[static_cast<size_t>(index)];
}

void ScoreBonusCounter::UpdateProgress() {
  if (!gameModel) return;
  if (Engine::UI::Image* bar = bonusBar.Get()) bar->fillAmount = gameModel->ScoreBonusProgress();
}

// Pause, the result screens and the prompts hide the effect.
void ScoreBonusCounter::OnGameStateChange() {
  if (!gameModel) return;
  SetParticleActive(gameModel->GameState() == GameModel::GameStates::Run && isParticleEnabled);
}

void ScoreBonusCounter::SetParticleActive(bool active) {
  if (Engine::GameObject* p = particle.Get(); p && p->ActiveSelf() != active) p->SetActive(active);
}

void ScoreBonusCounter::OnStopAnimation() {
  if (Engine::Animation* a = anim.Get()) a->Stop();
  if (Engine::GameObject* icon = coverIcon.Get()) icon->SetActive(false);
}

}  // namespace Zorvan::GuitarGame::Game
