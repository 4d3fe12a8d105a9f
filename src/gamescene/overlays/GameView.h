// The hub of the game screen's overlays (pause, result, new record, perfect, count-down, power-up
// picker, level title): switched by the game controller, with the overlay buttons and back key.
#pragma once


#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Reflection.h"
#include "engine/Text.h"

namespace Zorvan::GuitarGame::UI {
class UIPopupAnimate;
}

namespace Zorvan::GuitarGame::Game {

class GameController;
class GameModel;
class NewRecordView;
class PowerUpsPicker;
class StartCounterController;
class WinView;

class GameView : public Engine::Component {
 public:
  Engine::Handle<Engine::UI::Text> levelTitleText;
  Engine::Handle<Engine::UI::Text> songTitleText;

  // Found by their child paths under Canvas/CanvasTop when created; none when absent.
  WinView* winView = nullptr;
  NewRecordView* newRecordView = nullptr;
  UI::UIPopupAnimate* perfectView = nullptr;
  StartCounterController* startCounterController = nullptr;
  Engine::GameObject* pauseView = nullptr;
  Engine::GameObject* powerUpsPicker = nullptr;
  PowerUpsPicker* powerUpsPickerView = nullptr;
  Engine::GameObject* levelTitle = nullptr;

  bool IsInit() const { return isInit; }
  void InitView(GameController* controller);
  void SetGameModel(GameModel* model);

  void ShowPauseView();
  void ShowPowerUpsPicker() { SetShown(powerUpsPicker, isPowerUpsPickerShown = true); }
  void HidePowerUpsPicker() { SetShown(powerUpsPicker, isPowerUpsPickerShown = false); }
  void ShowLevelTitle() { SetShown(levelTitle, isLevelTitleShown = true); }
  void HideLevelTitle() { SetShown(levelTitle, isLevelTitleShown = false); }
  void ShowGameRunView();
  void ShowGameWinView();
  void ShowNewRecordView();
  void ShowPerfectView();
  void ShowGameOverView();

  // Kept also when a scene lacks the overlay's object.
  bool IsPauseViewShown() const { return isPauseViewShown; }
  bool IsPowerUpsPickerShown() const { return isPowerUpsPickerShown; }
  bool IsLevelTitleShown() const { return isLevelTitleShown; }

  // The overlay buttons.
  void PauseBtnClick();
  void BackToMenuBtnClick();
  void RestartBtnClick();
  void ContinueGameBtnClick();
  void NextLvlBtnClick();

  // The back key, by the model's state.
  void OnEscape();
  // Places the picker below the screen's top and the level title right under it.
  void OnPickerUpdatePosition(Engine::GameObject* picker);

  void Reflect(Engine::Reflector& r) override {
    r.Field("levelTitleText", levelTitleText);
    r.Field("songTitleText", songTitleText);
    r.Method("PauseBtnClick", [this] { PauseBtnClick(); });
    r.Method("BackToMenuBtnClick", [this] { BackToMenuBtnClick(); });
    r.Method("RestartBtnClick", [this] { RestartBtnClick(); });
    r.Method("ContinueGameBtnClick", [this] { ContinueGameBtnClick(); });
    r.Method("NextLvlBtnClick", [this] { NextLvlBtnClick(); });
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void SetShown(Engine::GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
  }
  static void PlayClick();
  void SetPauseView(bool shown) { SetShown(pauseView, isPauseViewShown = shown); }

  GameController* gameController = nullptr;
  GameModel* gameModel = nullptr;
  bool isInit = false;
  bool isPauseViewShown = false;
  bool isPowerUpsPickerShown = false;
  bool isLevelTitleShown = false;
  Engine::Subscription escapeSub;
  Engine::Subscription pickerSub;
};

}  // namespace Zorvan::GuitarGame::Game
