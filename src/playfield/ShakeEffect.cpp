// Registration of the shake.
#include "playfield/ShakeEffect.h"

#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::Game {

ENGINE_REGISTER_COMPONENT(ShakeEffect);

}  // namespace Zorvan::GuitarGame::Game
