// Registration of the background.
#include "playfield/BackgroundController.h"

#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::Game {

ENGINE_REGISTER_COMPONENT(BackgroundController);

}  // namespace Zorvan::GuitarGame::Game
