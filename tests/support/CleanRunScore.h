// The score of a clean run worked out from the chart and the scoring rules alone, without the
// game's code: what a headless run that presses every note on time must report.
#pragma once

#include <string>
#include <vector>

namespace Support {

// One note of a chart entry as a player meets it: when it must be pressed, on which lane, and
// how long it is held (0: a tap).
struct PlayedPart {
  double time = 0;
  int lane = 0;
  double hold = 0;
};

// A chart entry: a single note or a chord, completed when all its parts are hit.
struct PlayedEntry {
  std::vector<PlayedPart> parts;
};

struct ScoringRules {
  // The run's fixed frame step; frames, not moments, decide when a press and a release are seen.
  double frameStep = 1.0 / 60;
  // Completed entries per streak bonus, and what each bonus adds (never multiplied).
  int bonusStreak = 5;
  int bonusComboScore = 20;
  // With the sample rate of the song's tracks, which the clock counts in: the clock reads whole
  // frames from the song's start, as when the tracks start on a frame and a frame is a whole
  // number of samples, so the clock of frame k is k frames' samples times 1/rate. Without it (0)
  // every phase of the clock is tried.
  int sampleRate = 0;
};

struct RunScore {
  int score = 0;
  int hits = 0;
  int ticks = 0;
  bool operator==(const RunScore&) const = default;
};

std::string ToString(const RunScore& s);

// Every result a clean run can give, one per distinct outcome, by score. The player presses each
// part once the latest frame's song clock is within half a frame of its time (so every hit is
// perfect and is judged in the next frame, before that frame's hold ticks), lifts a tap one
// frame later, and lifts a hold after its length or when its lane is pressed again first.
// Every hit scores 10 times the multiplier, which steps up by one after each ten hits up to 5;
// a held note ticks every 0.25 s of game time after the frame that follows its press, 5 points
// times the multiplier each. Which frames a press and a release fall on depends on where the
// song clock stands against the frame steps, which the chart does not say: unless the rules pin
// it, every such phase is tried, and a chart whose outcome does not depend on it gives exactly
// one result.
std::vector<RunScore> CleanRunScores(const std::vector<PlayedEntry>& chart,
                                     const ScoringRules& rules);

}  // namespace Support
