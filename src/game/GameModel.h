// The state of the song being played; for now its class-wide tuning values.
#pragma once

namespace Zorvan::GuitarGame::Game {

class GameModel {
 public:
  // Seconds added to every chart time; the map's chart-offset field writes it.
  static float NOTES_SWIFT;
  // Seconds a note falls before it must be played; set per level from the difficulty.
  static float FALLING_TIME_DOTS;
};

}  // namespace Zorvan::GuitarGame::Game
