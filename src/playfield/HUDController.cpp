// Registration of the HUD.
#include "playfield/HUDController.h"

#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::Game {

ENGINE_REGISTER_COMPONENT(HUDController);

}  // namespace Zorvan::GuitarGame::Game
