// The hub of the game screen's overlays (pause, result, new record, perfect, count-down, power-up
// picker, level title), switched by the game controller. For now the overlays that have no view
// of their own yet are flags.
#pragma once

#include "engine/Component.h"
#include "engine/Reflection.h"

namespace Zorvan::GuitarGame::UI {
class UIPopupAnimate;
}

namespace Zorvan::GuitarGame::Game {

class GameController;
class GameModel;
class NewRecordView;
class StartCounterController;
class WinView;

class GameView : public Engine::Component {
 public:
  // Found by their child paths under Canvas/CanvasTop when created; none when absent.
  WinView* winView = nullptr;
  NewRecordView* newRecordView = nullptr;
  UI::UIPopupAnimate* perfectView = nullptr;
  StartCounterController* startCounterController = nullptr;

  bool IsInit() const { return isInit; }
  void InitView(GameController* controller);
  void SetGameModel(GameModel* model) { gameModel = model; }

  void ShowPauseView();
  void ShowPowerUpsPicker() { isPowerUpsPickerShown = true; }
  void HidePowerUpsPicker() { isPowerUpsPickerShown = false; }
  void ShowLevelTitle() { isLevelTitleShown = true; }
  void HideLevelTitle() { isLevelTitleShown = false; }
  void ShowGameRunView();
  void ShowGameWinView();
  void ShowNewRecordView();
  void ShowPerfectView();
  void ShowGameOverView();

  bool IsPauseViewShown() const { return isPauseViewShown; }
  bool IsPowerUpsPickerShown() const { return isPowerUpsPickerShown; }
  bool IsLevelTitleShown() const { return isLevelTitleShown; }

  // The overlay buttons.
  void PauseBtnClick();
  void BackToMenuBtnClick();
  void RestartBtnClick();
  void ContinueGameBtnClick();
  void NextLvlBtnClick();

  void Reflect(Engine::Reflector& r) override {
    r.Method("PauseBtnClick", [this] { PauseBtnClick(); });
    r.Method("BackToMenuBtnClick", [this] { BackToMenuBtnClick(); });
    r.Method("RestartBtnClick", [this] { RestartBtnClick(); });
    r.Method("ContinueGameBtnClick", [this] { ContinueGameBtnClick(); });
    r.Method("NextLvlBtnClick", [this] { NextLvlBtnClick(); });
  }

 protected:
  void Awake() override;

 private:
  GameController* gameController = nullptr;
  GameModel* gameModel = nullptr;
  bool isInit = false;
  bool isPauseViewShown = false;
  bool isPowerUpsPickerShown = false;
  bool isLevelTitleShown = false;
};

}  // namespace Zorvan::GuitarGame::Game
