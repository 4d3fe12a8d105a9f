// The `prefs` command line: reads and writes the persistent store from outside the game.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"

namespace Zorvan::GuitarGame {

// `args` are the words after "prefs": `get KEY`, `set KEY` (the value is all of `in`),
// `delete-all` or `keys`. `get` writes the value's exact bytes with no newline; an absent key
// exits 1. `keys` writes one key per line. Usage errors exit 2, store failures 1.
int RunPrefsCommand(const std::vector<std::string>& args, Engine::KeyValueStore& store,
                    std::istream& in, std::ostream& out, std::ostream& err);

// The store's database file in the player's data folder.
std::string DefaultStoreFile(const std::string& dataDir);

}  // namespace Zorvan::GuitarGame
