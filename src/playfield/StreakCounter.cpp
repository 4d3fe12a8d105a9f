// Registration of the streak counter.
#include "playfield/StreakCounter.h"

#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::Game {

ENGINE_REGISTER_COMPONENT(StreakCounter);

}  // namespace Zorvan::GuitarGame::Game
