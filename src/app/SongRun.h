// One song played by the program: the level's model built, the game scene loaded, the
// autoplayer along when the song is watched, and its result.
#pragma once

#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/Report.h"

namespace Engine {
class Runtime;
}
namespace Zorvan::GuitarGame::SaveData {
struct Level;
}

namespace Zorvan::GuitarGame {

class Autoplay;
class GameManager;

// A headless song that never ends is cut off after this much game time.
constexpr double MAX_SONG_SECONDS = 3600;
// The result view's badges and score have all come in by then.
constexpr double RESULT_REVEAL_SECONDS = 4;

// "perfect" or "human[:SEED]" (seed 1 when left out); an empty mode only watches for the end.
void ConfigureAutoplay(const std::string& mode, Autoplay& autoplay);

// Builds the level's model and loads the game scene; with `watched`, the autoplayer goes along
// (on its own persistent object) and is returned.
Autoplay* StartSong(GameManager& manager, SaveData::Level& level, const std::string& mode,
                    bool watched);

// The result of the song the autoplayer watched: at its end, or so far when it has not ended.
GameReport ReportOf(const Autoplay& autoplay, GameManager& manager, int previousBest);

// Plays one song headless for at most `seconds` of unscaled time; its result, ended or not,
// when it was watched. A screenshot asked for waits for the result's reveal.
std::optional<GameReport> PlaySongHeadless(Engine::Runtime& runtime, GameManager& manager,
                                           SaveData::Level& level, const CommandLine& cl,
                                           double seconds);

}  // namespace Zorvan::GuitarGame
