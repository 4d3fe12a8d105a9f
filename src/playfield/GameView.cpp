// Overlay switching and the overlay buttons of the game screen.
#include "playfield/GameView.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "game/GameController.h"
#include "playfield/NewRecordView.h"
#include "playfield/StartCounterController.h"
#include "playfield/WinView.h"
#include "ui/UIPopupAnimate.h"

namespace Zorvan::GuitarGame::Game {

// Finds the overlay views once in Awake and then switches them on request, keeping the pause view,
// power-up picker and level title as flags. A view that was not found is skipped, so the screen
// works without it. The button handlers decide nothing themselves: they pass the click to the
// controller given to InitView and do nothing before that.
ENGINE_REGISTER_COMPONENT(GameView);

namespace {
// Null both when the path leads nowhere and when the child lacks the component.
template <class T>
T* FindView(Engine::Transform* root, const char* path) {
  Engine::Transform* child = root->Find(path);
  return child ? child->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

void GameView::Awake() {
  winView = FindView<WinView>(transform(), "Canvas/CanvasTop/WinView");
  newRecordView = FindView<NewRecordView>(transform(), "Canvas/CanvasTop/NewRecordView");
  perfectView = FindView<UI::UIPopupAnimate>(transform(), "Canvas/CanvasTop/PerfectView");
  startCounterController =
      FindView<StartCounterController>(transform(), "Canvas/CanvasTop/StartCounterView");
}

void GameView::InitView(GameController* controller) {
  gameController = controller;
  isInit = true;
}

// Pausing also opens the picker, drops the level title and closes the result.
void GameView::ShowPauseView() {
  isPauseViewShown = true;
  isPowerUpsPickerShown = true;
  isLevelTitleShown = false;
  if (winView) winView->Hide();
}

void GameView::ShowGameRunView() {
  isPauseViewShown = false;
  // The two popups are switched off through their objects rather than through Hide, and only if
  // active.
  if (newRecordView && newRecordView->gameObject()->ActiveSelf())
    newRecordView->gameObject()->SetActive(false);
  if (perfectView && perfectView->gameObject()->ActiveSelf())
    perfectView->gameObject()->SetActive(false);
  if (winView) winView->Hide();
}

// WinView::Show also has the controller save the progress, so calling this is more than a visual
// change.
void GameView::ShowGameWinView() {
  isPauseViewShown = false;
  if (winView) winView->Show();
}

void GameView::ShowNewRecordView() {
  isPauseViewShown = false;
  isPowerUpsPickerShown = false;
  if (newRecordView) newRecordView->Show();
}

void GameView::ShowPerfectView() {
  isPauseViewShown = false;
  isPowerUpsPickerShown = false;
  if (perfectView) perfectView->Show();
}

// A lost game uses the same view as a won one; here the picker is closed as well.
void GameView::ShowGameOverView() {
  isPauseViewShown = false;
  isPowerUpsPickerShown = false;
  if (winView) winView->Show();
}

void GameView::PauseBtnClick() {
  if (gameController) gameController->PauseGame();
}
void GameView::BackToMenuBtnClick() {
  if (gameController) gameController->BackToMenu();
}
void GameView::RestartBtnClick() {
  if (gameController) gameController->StartNewGame();
}
void GameView::ContinueGameBtnClick() {
  if (gameController) gameController->ResumeGame();
}
void GameView::NextLvlBtnClick() {
  if (gameController) gameController->PlayNextLevel();
}

}  // namespace Zorvan::GuitarGame::Game
