// The soak run: every playable level of every difficulty in one process.
#pragma once

#include "app/CommandLine.h"

namespace Zorvan::GuitarGame {

class GameManager;

// Plays every playable level in turn (perfectly, unless --autoplay says otherwise) and prints
// one result line per song with the resident memory after it. 0 when at least one level was
// played and every one ended; 1 otherwise.
int PlayAllLevels(const CommandLine& cl, GameManager& manager);

// The resident memory of this process in kB, from /proc; 0 where it cannot be read.
long ResidentKb();

}  // namespace Zorvan::GuitarGame
