// Initial values of the game model's class-wide tuning values.
#include "game/GameModel.h"

namespace Zorvan::GuitarGame::Game {

float GameModel::NOTES_SWIFT = 0.0f;
float GameModel::FALLING_TIME_DOTS = 1.3f;

}  // namespace Zorvan::GuitarGame::Game
