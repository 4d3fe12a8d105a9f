// Registration of the power-up queue.
#include "playfield/PowerUpsController.h"

#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::Game {

ENGINE_REGISTER_COMPONENT(PowerUpsController);

}  // namespace Zorvan::GuitarGame::Game
