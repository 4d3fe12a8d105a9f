// The power-up picker's layout, colours and toggles.
#include "gamescene/powerups/PowerUpsPicker.h"

#include <vector>

#include "audio/AudioUtils.h"
#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/TypeRegistry.h"
#include "game/GameModel.h"
#include "gamescene/GameController.h"
#include "savedata/SaveGame.h"
#include "ui/ScaleToFitParentUI.h"

namespace Zorvan::GuitarGame::Game {

// Shows a button for each unlocked power-up and colours it by whether it is available.
// SetGameModel leads to UpdateUnlockedPowerUps, which reads the unlocks from the saved progress,
// settles the layout, centres the visible buttons and then calls UpdateView. The toggles keep no
// state here: they ask the game controller to flip a flag, and UpdateView reads the result back
// from the model.
ENGINE_REGISTER_COMPONENT(PowerUpsPicker);

namespace {
void ShowEffect(Engine::ParticleSystem* fx, bool on) {
  if (!fx) return;
  // Activated before Play, so the effect starts on an active object.
  fx->gameObject()->SetActive(on);
  if (on) fx->Play();
}
}  // namespace

void PowerUpsPicker::OnEnable() {
  // The component may be enabled before it has a model; the check avoids the warning in
  // UpdateView.
  if (gameModel) UpdateView();
}

void PowerUpsPicker::SetGameModel(GameModel* model) {
  gameModel = model;
  UpdateUnlockedPowerUps();
}

void PowerUpsPicker::UpdateUnlockedPowerUps() {
  const SaveData::SaveGame* progress = gameModel ? gameModel->GameProgress() : nullptr;
  // The arrays here and in UpdateView share one order: slow time, clear way, double score. Without
  // a model or saved progress, all three count as locked.
  const bool unlocked[3] = {progress && progress->isSlowTimeUnlocked,
                            progress && progress->isClearWayUnlocked,
                            progress && progress->isDoubleScoreUnlocked};
  Engine::UI::Image* buttons[3] = {slowTimeBtn.Get(), clearWayBtn.Get(), doubleScoreBtn.Get()};
  std::vector<Engine::UI::Image*> shown;
  for (int i = 0; i < 3; ++i) {
    if (!buttons[i]) continue;
    buttons[i]->gameObject()->SetActive(unlocked[i]);
    if (unlocked[i]) shown.push_back(buttons[i]);
  }
  // Settle the layout first: a move made before the canvas has ever placed the buttons would be
  // undone by its next pass (the picker is laid out as the scene starts). A fitted picker takes
  // its scale now too: the game view reads it to place the title.
  if (Engine::Canvas* canvas = gameObject()->GetComponentInParent<Engine::Canvas>()) {
    canvas->RootCanvas()->SolveLayout();
  } else if (auto* rect = dynamic_cast<Engine::RectTransform*>(transform())) {
    rect->SolveTree();
  }
  if (auto* fit = GetComponent<UI::ScaleToFitParentUI>()) fit->Apply();
  const float n = static_cast<float>(shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    Engine::Transform* t = shown[i]->transform();
    Engine::Vector3 p = t->LocalPosition();
    // Centres the row around x = 0. With a padding of 220, three buttons land at -220, 0 and 220,
    // two at -110 and 110, and a single one at 0.
    p.x = buttonPadding * static_cast<float>(i) + buttonPadding * (1 - n) / 2;
    t->SetLocalPosition(p);
  }
  UpdateView();
  // Raised last, when scale and positions are final, and also when there is no model.
  OnUpdatePosition.Invoke(gameObject());
}

void PowerUpsPicker::UpdateView() {
  if (!gameModel) {
    Engine::Log::Warning("Something goes wrong :/ gameModel == null");
    return;
  }
  const bool available[3] = {gameModel->IsSlowTimeAvailable(), gameModel->IsClearWayAvailable(),
                             gameModel->IsDoubleScoreAvailable()};
  Engine::UI::Image* buttons[3] = {slowTimeBtn.Get(), clearWayBtn.Get(), doubleScoreBtn.Get()};
  Engine::ParticleSystem* effects[3] = {slowTimeFX.Get(), clearWayFX.Get(), doubleScoreFX.Get()};
  for (int i = 0; i < 3; ++i) {
    if (buttons[i]) buttons[i]->color = available[i] ? activeColor : inactiveColor;
    // Plays the effect of each available power-up again on every update, not just the one that was
    // toggled.
    ShowEffect(effects[i], available[i]);
  }
}

void PowerUpsPicker::SlowTimeToggle() {
  if (Audio::AudioUtils* utils = Audio::AudioUtils::Instance()) utils->PlayBtnClickSound();
  // Without a controller, a toggle only clicks and redraws the unchanged state.
  if (gameController) gameController->ToggleIsSlowTimeAvailable();
  UpdateView();
}

void PowerUpsPicker::ClearWayToggle() {
  if (Audio::AudioUtils* utils = Audio::AudioUtils::Instance()) utils->PlayBtnClickSound();
  if (gameController) gameController->ToggleIsClearWayAvailable();
  UpdateView();
}

void PowerUpsPicker::DoubleScoreToggle() {
  if (Audio::AudioUtils* utils = Audio::AudioUtils::Instance()) utils->PlayBtnClickSound();
  if (gameController) gameController->ToggleIsDoubleScoreAvailable();
  UpdateView();
}

}  // namespace Zorvan::GuitarGame::Game
