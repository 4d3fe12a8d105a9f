// Overlay switching, the overlay buttons and the back key of the game screen.
#include "gamescene/overlays/GameView.h"

#include "audio/AudioUtils.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "game/GameModel.h"
#include "gamescene/GameController.h"
#include "gamescene/overlays/NewRecordView.h"
#include "gamescene/overlays/StartCounterController.h"
#include "gamescene/overlays/WinView.h"
#include "gamescene/powerups/PowerUpsPicker.h"
#include "savedata/SaveGame.h"
#include "ui/ScreenClass.h"
#include "ui/UIEscapeAction.h"
#include "ui/UIPopupAnimate.h"

namespace Zorvan::GuitarGame::Game {

// Switches the overlays of the game screen and turns button presses and the back key into calls on
// the game controller. Awake looks the overlays up by path, InitView and SetGameModel pass the
// controller and the model on to them, and the Show methods then choose what is visible. A missing
// overlay is skipped, so a scene can do without it. The back key and the picker's position reports
// arrive through subscriptions held while the component is enabled.
ENGINE_REGISTER_COMPONENT(GameView);

namespace {
// Gives null both when the path leads nowhere and when the object there lacks a T, so one test by
// the caller covers both.
template <class T>
T* FindView(Engine::Transform* root, const char* path) {
  Engine::Transform* child = root->Find(path);
  return child ? child->gameObject()->GetComponent<T>() : nullptr;
}
Engine::GameObject* FindObject(Engine::Transform* root, const char* path) {
  Engine::Transform* child = root->Find(path);
  return child ? child->gameObject() : nullptr;
}
}  // namespace

void GameView::Awake() {
  winView = FindView<WinView>(transform(), "Canvas/CanvasTop/WinView");
  newRecordView = FindView<NewRecordView>(transform(), "Canvas/CanvasTop/NewRecordView");
  perfectView = FindView<UI::UIPopupAnimate>(transform(), "Canvas/CanvasTop/PerfectView");
  startCounterController =
      FindView<StartCounterController>(transform(), "Canvas/CanvasTop/StartCounterView");
  pauseView = FindObject(transform(), "Canvas/CanvasTop/PauseView");
  powerUpsPicker = FindObject(transform(), "Canvas/CanvasTop/PowerUpsPicker");
  levelTitle = FindObject(transform(), "Canvas/CanvasTop/Title");
  if (powerUpsPicker) powerUpsPickerView = powerUpsPicker->GetComponent<PowerUpsPicker>();
  // These two popups start hidden however the scene was saved. The win view is not touched here
  // because its own Awake deactivates it when isHide is set.
  if (newRecordView) SetShown(newRecordView->gameObject(), false);
  if (perfectView) SetShown(perfectView->gameObject(), false);
  HideLevelTitle();
}

// Both callbacks capture this, so OnDisable has to remove them before the view goes away.
void GameView::OnEnable() {
  escapeSub = UI::UIEscapeAction::OnEscape.Add([this] { OnEscape(); });
  pickerSub = PowerUpsPicker::OnUpdatePosition.Add(
      [this](Engine::GameObject* picker) { OnPickerUpdatePosition(picker); });
}

void GameView::OnDisable() {
  UI::UIEscapeAction::OnEscape.Remove(escapeSub);
  PowerUpsPicker::OnUpdatePosition.Remove(pickerSub);
}

// Until a controller arrives here, the buttons do nothing beyond their click sound and the back
// key is ignored.
void GameView::InitView(GameController* controller) {
  gameController = controller;
  isInit = true;
  if (powerUpsPickerView) powerUpsPickerView->InitView(controller);
}

void GameView::SetGameModel(GameModel* model) {
  gameModel = model;
  // Null clears the view's own model and stops here; OnEscape then ignores the key.
  if (!gameModel) return;
  if (winView) winView->SetGameModel(model);
  if (newRecordView) newRecordView->SetGameModel(model);
  if (powerUpsPickerView) powerUpsPickerView->SetGameModel(model);
  SaveData::SaveGame* progress = gameModel->GameProgress();
  // Without a stage for this level the label keeps its text, while a stage without a name blanks
  // it.
  if (levelTitleText && progress) {
    if (const SaveData::Stage* stage = progress->GetStage(gameModel->LevelModel()))
      levelTitleText->text = stage->name.value_or("");
  }
  if (songTitleText && gameModel->SongModel())
    songTitleText->text = gameModel->SongModel()->Title.value_or("");
}

void GameView::ShowPauseView() {
  SetPauseView(true);
  ShowPowerUpsPicker();
  HideLevelTitle();
  if (winView) winView->Hide();
}

// The picker and the level title stay as they are; they have switches of their own.
void GameView::ShowGameRunView() {
  SetPauseView(false);
  if (newRecordView) SetShown(newRecordView->gameObject(), false);
  if (perfectView) SetShown(perfectView->gameObject(), false);
  // Hiding also re-arms the win view: its next Show plays the entrance sounds again and lets the
  // next result be stored.
  if (winView) winView->Hide();
}

// Leaves the picker as it is, unlike ShowGameOverView, which hides it before showing the same win
// view.
void GameView::ShowGameWinView() {
  SetPauseView(false);
  if (winView) winView->Show();
}

void GameView::ShowNewRecordView() {
  SetPauseView(false);
  HidePowerUpsPicker();
  if (newRecordView) newRecordView->Show();
}

void GameView::ShowPerfectView() {
  SetPauseView(false);
  HidePowerUpsPicker();
  if (perfectView) perfectView->Show();
}

void GameView::ShowGameOverView() {
  SetPauseView(false);
  HidePowerUpsPicker();
  if (winView) winView->Show();
}

void GameView::PlayClick() {
  if (Audio::AudioUtils* utils = Audio::AudioUtils::Instance()) utils->PlayBtnClickSound();
}

// The one overlay button that makes no click sound here.
void GameView::PauseBtnClick() {
  if (gameController) gameController->PauseGame();
}
void GameView::BackToMenuBtnClick() {
  PlayClick();
  if (gameController) gameController->BackToMenu();
}
void GameView::RestartBtnClick() {
  PlayClick();
  if (gameController) gameController->StartNewGame();
}
void GameView::ContinueGameBtnClick() {
  PlayClick();
  if (gameController) gameController->ResumeGame();
}
void GameView::NextLvlBtnClick() {
  PlayClick();
  if (gameController) gameController->PlayNextLevel();
}

// Works in a fixed order: the picker is lowered first if it sits too high, then the level title is
// placed from the picker's final position. The title step also runs when no power-up is unlocked
// or the screen is big.
void GameView::OnPickerUpdatePosition(Engine::GameObject* picker) {
  auto* pickerRect = picker ? dynamic_cast<Engine::RectTransform*>(picker->transform()) : nullptr;
  if (!pickerRect) return;
  // As in the picker: moves made before the canvas has placed its children would be undone.
  if (Engine::Canvas* canvas = picker->GetComponentInParent<Engine::Canvas>())
    canvas->RootCanvas()->SolveLayout();
  const SaveData::SaveGame* progress = gameModel ? gameModel->GameProgress() : nullptr;
  const bool anyUnlocked = progress && (progress->isSlowTimeUnlocked ||
                                        progress->isClearWayUnlocked ||
                                        progress->isDoubleScoreUnlocked);
  const float pickerHeight = pickerRect->GetRect().height;
  const float pickerPivotY = pickerRect->Pivot().y;
  if (anyUnlocked && !UI::ScreenClass::IsBigScreen()) {
    auto* canvas = dynamic_cast<Engine::RectTransform*>(transform()->Find("Canvas"));
    const float h = canvas ? canvas->GetRect().height : 0;
    const float pickerY = pickerRect->LocalPosition().y;
    // The distance from the picker's top edge to the canvas top, with y counted upwards from the
    // canvas middle. For a canvas 1000 high and a picker 200 high at y 300 with pivot 0.5, the top
    // edge is at 400 and 100 is left. The picker then drops by 36 to y 264, which leaves exactly
    // 136, so measuring again from there moves nothing.
    const float freeSpace = h / 2 - (pickerY + pickerHeight - pickerHeight * pickerPivotY);
    // Keep the picker clear of the HUD on short screens, and the pause panel clear of it.
    if (freeSpace < 136) {
      Engine::Vector3 p = pickerRect->LocalPosition();
      p.y -= 136 - freeSpace;
      pickerRect->SetLocalPosition(p);
      if (pauseView) {
        if (Engine::Transform* panel = pauseView->transform()->Find("Panel")) {
          Engine::Vector3 q = panel->LocalPosition();
          // The panel drops 130 further than the picker, whatever the free space was: 166 against
          // 36 in the example above.
          q.y -= 266 - freeSpace;
          panel->SetLocalPosition(q);
        }
      }
    }
  }
  auto* titleRect = levelTitle ? dynamic_cast<Engine::RectTransform*>(levelTitle->transform())
                               : nullptr;
  if (!titleRect) return;
  Engine::Vector3 t = titleRect->LocalPosition();
  // Starts from the picker's lower edge, using its x scale for the height, so the picker must be
  // scaled evenly. With the picker at 264, 200 high, scale 1, and a title 80 high, both with pivot
  // 0.5, the result is 264 - 100 - 40 = 124, and the title's top edge meets the picker's lower
  // edge at 164.
  t.y = pickerRect->LocalPosition().y -
        pickerHeight * pickerRect->LocalScale().x * pickerPivotY -
        titleRect->GetRect().height * titleRect->Pivot().y;
  titleRect->SetLocalPosition(t);
}

// Run and Pause lead to each other, so repeated presses toggle the pause as the model's state
// changes.
void GameView::OnEscape() {
  if (!gameModel || !gameController) return;
  switch (gameModel->GameState()) {
    case GameModel::GameStates::Run:
      gameController->PauseGame();
      break;
    case GameModel::GameStates::Pause:
      gameController->ResumeGame();
      break;
    case GameModel::GameStates::Tutorial:
      gameController->CloseTutorial();
      break;
    case GameModel::GameStates::AlertView:
      gameController->CloseAlert();
      break;
    // A finished game ignores the key. With no default label, a compiler that checks enum switches
    // can point out a state added later.
    case GameModel::GameStates::GameWin:
    case GameModel::GameStates::GameOver:
      break;
  }
}

}  // namespace Zorvan::GuitarGame::Game
