// The result view's show and hide.
#include "playfield/WinView.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "game/GameController.h"

namespace Zorvan::GuitarGame::Game {

// Shows and hides the result by switching its object, with isHide recording the state.
ENGINE_REGISTER_COMPONENT(WinView);

void WinView::Awake() {
  // Keeps the object active if Show ran before Awake.
  if (isHide) gameObject()->SetActive(false);
}

void WinView::Show() {
  if (isHide) {
    isHide = false;
    gameObject()->SetActive(true);
  }
  // Runs on every call, even when the view was already open.
  if (GameController* controller = Engine::FindObjectOfType<GameController>())
    controller->SaveCurrentGameProgress();
}

void WinView::Hide() {
  if (isHide) return;
  isHide = true;
  gameObject()->SetActive(false);
}

}  // namespace Zorvan::GuitarGame::Game
