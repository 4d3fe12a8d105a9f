// The count-down view's show and hide.
#include "playfield/StartCounterController.h"

#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::Game {

ENGINE_REGISTER_COMPONENT(StartCounterController);

void StartCounterController::Show(bool /*animate*/) {
  isShown = true;
}

void StartCounterController::Hide(bool /*animate*/) {
  isShown = false;
}

}  // namespace Zorvan::GuitarGame::Game
