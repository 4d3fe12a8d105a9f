// The result view's numbers, badge reveal and the storing of the result.
#include "gamescene/overlays/WinView.h"

#include <string>

#include "audio/AudioUtils.h"
#include "engine/TypeRegistry.h"
#include "game/GameModel.h"
#include "gamescene/GameController.h"
#include "gamescene/hud/HUDController.h"
#include "savedata/Level.h"

namespace Zorvan::GuitarGame::Game {

ENGINE_REGISTER_COMPONENT(WinView);

namespace {
void SetLabel(const Engine::Handle<Engine::UI::Text>& label, const std::string& text) {
  if (label) label->text = text;
}
void SetShown(const Engine::Handle<Engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void WinView::Awake() {
  if (isHide) gameObject()->SetActive(false);
}

void WinView::Show() {
  if (isHide) {
    if (Audio::AudioUtils* utils = Audio::AudioUtils::Instance()) {
      utils->PlayOneShotFxSound(slideSound);
      utils->PlayFxSound(riffSound);
    }
    isHide = false;
    isResultStored = false;
    gameObject()->SetActive(true);
  }
  UpdateView();
}

void WinView::Hide() {
  if (isHide) return;
  isHide = true;
  gameObject()->SetActive(false);
}

void WinView::UpdateView() {
  GameModel* model = gameModel;
  if (!model) return;
  SetLabel(scoreLabel, std::to_string(model->Score()));
  SetLabel(maxComboLabel, std::to_string(model->StreakInRowMaxCount()));
  SetLabel(hitRateLabel, HUDController::HitRateText(model->HitRate()));
  SetLabel(perfectHitLabel, std::to_string(model->HitQualityPerfectCount()));
  SetLabel(greatHitLabel, std::to_string(model->HitQualityGreatCount()));
  SetLabel(goodHitLabel, std::to_string(model->HitQualityGoodCount()));
  SetLabel(badHitLabel, std::to_string(model->HitQualityOkCount()));
  SetLabel(missHitLabel, std::to_string(model->MissHitCount()));
  if (multiplierScoreLabel)
    multiplierScoreLabel->gameObject()->SetActive(model->DifficultyLevel() ==
                                                  DifficultyLevels::Hard);
  const SaveData::Level& level = model->LevelModel();
  const bool newRecord = level.BestScore < model->Score();
  SetShown(score1Fx, newRecord);
  SetShown(score2Fx, newRecord);

  // Both counts are taken before the result is stored, so the reveal knows what is new.
  const int current = model->GetCurrentStarsNo() + (model->IsPerfect() ? 1 : 0);
  const int best = level.Stars + (level.IsPerfect ? 1 : 0);
  StopCoroutine("ShowBadges");
  StartCoroutine(ShowBadges(current, best), "ShowBadges");

  // Showing again while shown (a popup leading on to this view) must not fold the same game in
  // twice: the second pass would see its own best and report it as a plain score.
  if (isResultStored) return;
  isResultStored = true;
  if (GameController* controller = Engine::FindObjectOfType<GameController>())
    controller->SaveCurrentGameProgress();
}

Engine::Routine WinView::ShowBadges(int current, int best) {
  const int count = static_cast<int>(badges.size());
  for (auto& badge : badges)
    if (badge) badge->SwitchOff();
  for (int k = 0; k < best && k < count; ++k)
    if (badges[k]) badges[k]->SwitchOn(false);
  co_await Engine::WaitSecondsRealtime(BADGES_DELAY);
  for (int k = best + 1; k <= current; ++k) {
    if (k - 1 < count && badges[k - 1]) badges[k - 1]->SwitchOn(true);
    co_await Engine::WaitSecondsRealtime(BADGE_INTERVAL);
  }
}

}  // namespace Zorvan::GuitarGame::Game
