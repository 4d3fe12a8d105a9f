// Registration of the play-field sounds.
#include "playfield/SoundFxController.h"

#include "engine/TypeRegistry.h"

namespace Zorvan::GuitarGame::Game {

ENGINE_REGISTER_COMPONENT(SoundFxController);

}  // namespace Zorvan::GuitarGame::Game
