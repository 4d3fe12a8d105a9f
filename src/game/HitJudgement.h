// What the guitar's reports do to the game's numbers: the quality and points of a hit, hold
// ticks, misses, completions and streak bonuses, on one game model.
#pragma once

#include <optional>

namespace Zorvan::GuitarGame::Game {

class GameModel;

class HitJudgement {
 public:
  // Points of a held note's tick, multiplied as a hit's are.
  static constexpr int HOLD_TICK_POINTS = 5;
  // Each hit since the last miss fills this much of the bonus bar.
  static constexpr float BONUS_PROGRESS_PER_HIT = 0.1f;

  // The hit qualities ok, good, great and perfect, in that order: a hit offset d (the note's end
  // time minus the song clock at the press; early is positive) above `earlierThan` has the
  // quality's points and counter. The first step that matches holds; the last, perfect,
  // matches any offset (late presses included).
  struct QualityStep {
    double earlierThan;
    int points;
    int (GameModel::*count)() const;
    void (GameModel::*setCount)(int);
  };
  static const QualityStep QUALITIES[4];

  // A camera shake: how long, how far, and how fast it fades.
  struct Shake {
    float shakeTime;
    float shakeAmount;
    float decreaseFactor;
  };
  // A miss that loses a multiplier of at least `multiplier` shakes so; the first step that
  // matches holds, and a multiplier under the last one does not shake.
  struct MissShakeStep {
    int multiplier;
    Shake shake;
  };
  static constexpr MissShakeStep MISS_SHAKES[] = {{5, {0.4f, 0.3f, 0.01f}},
                                                  {4, {0.35f, 0.25f, 0.01f}},
                                                  {3, {0.3f, 0.2f, 0.01f}},
                                                  {2, {0.2f, 0.1f, 0.005f}}};
  static constexpr Shake STREAK_BONUS_SHAKE{0.2f, 0.1f, 0.01f};
  static constexpr Shake CLEAR_WAY_SHAKE{0.5f, 0.4f, 0.01f};

  static const QualityStep& QualityOf(double hitDeltaTime);
  static std::optional<Shake> MissShakeFor(int multiplier);

  explicit HitJudgement(GameModel& gameModel) : model(&gameModel) {}

  // A hit: its quality's counter and points (times both multipliers), a good hit in the hit
  // rate, and a tenth of the bonus bar, which raises the multiplier when full.
  void Hit(double hitDeltaTime);
  // One tick of a held note: points only.
  void HoldTick();
  // A miss in the hit rate; the streak and the multiplier start again. Gives the shake for the
  // multiplier lost.
  std::optional<Shake> Miss();
  // A completed chart entry in the streak; true when it completes a streak bonus, whose points
  // AddStreakBonus then adds.
  bool Complete();
  void AddStreakBonus();
  // The counters of one run back to their start: hits, misses, streaks, score, the power-ups
  // used, the multiplier and the bar.
  void ResetRunCounters();

 private:
  GameModel* model;
};

}  // namespace Zorvan::GuitarGame::Game
