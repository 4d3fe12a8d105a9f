// Registration of the bonus counter.
#include "playfield/ScoreBonusCounter.h"

#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::Game {

ENGINE_REGISTER_COMPONENT(ScoreBonusCounter);

}  // namespace Zorvan::GuitarGame::Game
