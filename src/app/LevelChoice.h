// Which level the command line plays.
#pragma once

#include <string>

#include "app/CommandLine.h"

namespace Zorvan::GuitarGame::SaveData {
class SaveGame;
struct Level;
}  // namespace Zorvan::GuitarGame::SaveData

namespace Zorvan::GuitarGame {

// A song is played (rather than the splash screen and menus) when one is chosen or watched.
bool PlaysSong(const CommandLine& cl);

// The level to play: --level on its own difficulty, else the current level of --difficulty or of
// the record's current difficulty; its difficulty becomes the record's current one, as on the
// map. None, with the reason in `error`, when there is no such level or its song cannot be
// played.
SaveData::Level* ChooseLevel(const CommandLine& cl, SaveData::SaveGame& record, std::string& error);

}  // namespace Zorvan::GuitarGame
