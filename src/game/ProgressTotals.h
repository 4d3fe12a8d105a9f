// The class-wide progress totals that the achievements follow: raised by the progress update
// after a song and by the report of the power-ups used. GameManager names them as its own.
#pragma once

#include "engine/Event.h"

namespace Zorvan::GuitarGame::Game {

class ProgressTotals {
 public:
  // The total score of all levels in whole thousands, when a best score improved.
  static inline Engine::Event<int> OnTotalScoreThousandsChange;
  // Unlocked levels on Easy (completed songs).
  static inline Engine::Event<int> OnCompleteSongChange;
  // Badges over all levels.
  static inline Engine::Event<int> OnTotalBadgesChange;
  // Songs ever finished with three badges.
  static inline Engine::Event<int> OnCompleteSong3BadgesChange;
  // Unlocked levels on Hard that have a best score.
  static inline Engine::Event<int> OnCompleteSongHardChange;
  // Songs ever finished perfect.
  static inline Engine::Event<int> OnCompleteSongPerfectChange;
  // Power-ups used since the last report.
  static inline Engine::Event<int> OnIncrementUsePowerupsNo;
};

}  // namespace Zorvan::GuitarGame::Game
