// The HUD's labels and progress bar, and its fit to notched and big screens.
#include "gamescene/hud/HUDController.h"

#include <cmath>
#include <string>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/TypeRegistry.h"
#include "game/GameModel.h"
#include "ui/ScreenClass.h"

namespace Zorvan::GuitarGame::Game {

// Copies score, hit rate and progress from the game model to the labels and the bar whenever the
// model reports a change. Start fits the layout to the screen and then fills in all three values,
// so a model set before it shows at once. SetGameModel only moves the subscriptions: a model set
// later appears value by value as its events fire. An update without a model or its widget does
// nothing.
ENGINE_REGISTER_COMPONENT(HUDController);

namespace {
// The notch margin in the units of a rectangle of height h: 132 screen pixels on a notched phone.
float NotchMargin(float h) {
  const int screenHeight = Engine::Screen::Height();
  if (!UI::ScreenClass::IsIPhoneX() || screenHeight <= 0) return 0;
  // With h = 1000 on a screen 2640 pixels high, the margin is 132 * 1000 / 2640 = 50 units.
  return 132.0f * h / static_cast<float>(screenHeight);
}

void ScaleHeight(Engine::RectTransform* rect, float factor) {
  if (!rect) return;
  Engine::Vector2 size = rect->SizeDelta();
  const float height = rect->GetRect().height;
  // Adds the difference instead of writing the height, because with stretched anchors the size
  // delta is not the height itself: a height of 100 and a factor of 0.6 add -40, leaving 60.
  size.y += height * factor - height;
  rect->SetSizeDelta(size);
}
}  // namespace

std::string HUDController::HitRateText(float hitRate) {
  // Rounds down, so 0.999 shows as 99% and a rate just short of full does not read 100%.
  return std::to_string(static_cast<int>(std::floor(hitRate * 100.0f))) + "%";
}

void HUDController::Awake() {
  if (Engine::Transform* bar = transform()->Find("CanvasUpdate/ProgressBar"))
    progressBar = bar->gameObject()->GetComponent<Engine::UI::Image>();
}

void HUDController::Start() {
  auto* rect = dynamic_cast<Engine::RectTransform*>(transform());
  if (rect) {
    auto* parent = dynamic_cast<Engine::RectTransform*>(transform()->Parent());
    // Read before the big-screen shrink below, which would change the rectangle's own height.
    const float h = parent ? parent->GetRect().height : rect->GetRect().height;
    if (UI::ScreenClass::IsIPhoneX()) {
      const float margin = NotchMargin(h);
      rect->SetAnchoredPosition({0, -margin});
      Engine::Log::Warning(std::to_string(margin));
    }
    if (UI::ScreenClass::IsBigScreen()) {
      ScaleHeight(rect, 0.6f);
      if (Engine::Transform* bg = transform()->Find("ProgressBarBg"))
        ScaleHeight(dynamic_cast<Engine::RectTransform*>(bg), 0.6f);
      if (Engine::Transform* bar = transform()->Find("CanvasUpdate/ProgressBar"))
        ScaleHeight(dynamic_cast<Engine::RectTransform*>(bar), 0.6f);
    }
  }
  UpdateScore();
  UpdateHitRate();
  UpdateProgress();
}

void HUDController::OnDisable() { Unsubscribe(); }

// A model freed before its replacement arrives (the next level) has taken the subscriptions
// with it, which then read as none.
void HUDController::Unsubscribe() {
  if (scoreSubscription) gameModel->OnScoreChange.Remove(scoreSubscription);
  if (hitRateSubscription) gameModel->OnHitRateChange.Remove(hitRateSubscription);
  if (progressSubscription) gameModel->OnProgressChange.Remove(progressSubscription);
  // Emptied so that a second call, such as a disable followed by a new model, removes nothing
  // twice.
  scoreSubscription = hitRateSubscription = progressSubscription = {};
}

void HUDController::SetGameModel(GameModel* model) {
  // Has to run before the pointer changes, since the old subscriptions are removed through the old
  // model.
  Unsubscribe();
  gameModel = model;
  if (!gameModel) return;
  scoreSubscription = gameModel->OnScoreChange.Add([this] { UpdateScore(); });
  hitRateSubscription = gameModel->OnHitRateChange.Add([this] { UpdateHitRate(); });
  progressSubscription = gameModel->OnProgressChange.Add([this] { UpdateProgress(); });
}

void HUDController::UpdateScore() {
  if (gameModel && scoreLabel) scoreLabel->text = std::to_string(gameModel->Score());
}

void HUDController::UpdateHitRate() {
  if (gameModel && hitRateLabel) hitRateLabel->text = HitRateText(gameModel->HitRate());
}

void HUDController::UpdateProgress() {
  if (gameModel && progressBar) progressBar->fillAmount = gameModel->Progress();
}

}  // namespace Zorvan::GuitarGame::Game
