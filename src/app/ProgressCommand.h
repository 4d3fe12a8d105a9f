// The `progress` command line: shows the player's progress record as the game would see it.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Zorvan::GuitarGame {

// `args` are the words after "progress"; `show` writes the stored record merged with the
// packaged catalogue and layout (a new player's record when nothing readable is stored), as
// stored text. Nothing is written to the store. The caller sets the store (Engine::Prefs) and
// the assets folder (Engine::Resources) first. Usage errors exit 2, a store that cannot be
// read exits 1.
int RunProgressCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Zorvan::GuitarGame
