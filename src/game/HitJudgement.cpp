// The hit rules over the game model.
#include "game/HitJudgement.h"

#include <algorithm>
#include <limits>

#include "game/GameModel.h"

namespace Zorvan::GuitarGame::Game {

// Turns the reports of hits, held notes, misses and completions into changes of one GameModel,
// which is held by pointer and must outlive this object. Hits and misses move the hit rate,
// multiplier and bonus bar, while completions move the streak separately. ResetRunCounters has to
// come before the first hit, because a new model's bonus multiplier is 0 and would make every hit
// worth nothing.
const HitJudgement::QualityStep HitJudgement::QUALITIES[4] = {
    {0.25, GameModel::SCORE_FOR_OK, &GameModel::HitQualityOkCount,
     &GameModel::SetHitQualityOkCount},
    {0.2, GameModel::SCORE_FOR_GOOD, &GameModel::HitQualityGoodCount,
     &GameModel::SetHitQualityGoodCount},
    {0.15, GameModel::SCORE_FOR_GREAT, &GameModel::HitQualityGreatCount,
     &GameModel::SetHitQualityGreatCount},
    {-std::numeric_limits<double>::infinity(), GameModel::SCORE_FOR_PERFECT,
     &GameModel::HitQualityPerfectCount, &GameModel::SetHitQualityPerfectCount}};

const HitJudgement::QualityStep& HitJudgement::QualityOf(double hitDeltaTime) {
  // The steps run from the earliest offset down and compare strictly: 0.22 is good, exactly 0.25
  // is also good, and -0.1 is perfect.
  for (const QualityStep& step : QUALITIES)
    if (hitDeltaTime > step.earlierThan) return step;
  return QUALITIES[3];  // an offset that is not a number
}

std::optional<HitJudgement::Shake> HitJudgement::MissShakeFor(int multiplier) {
  // Highest multiplier first, so 5 or more takes the strongest shake and 1 gives none.
  for (const MissShakeStep& step : MISS_SHAKES)
    if (multiplier >= step.multiplier) return step.shake;
  return std::nullopt;
}

void HitJudgement::Hit(double hitDeltaTime) {
  GameModel& m = *model;
  const QualityStep& step = QualityOf(hitDeltaTime);
  (m.*step.setCount)((m.*step.count)() + 1);
  // A great hit at multiplier 3 with a power-up multiplier of 2 adds 3 * 2 * 8 = 48. The
  // multiplier is raised further down, so it first counts for the next hit.
  m.SetScore(m.Score() + m.ScoreBonusMultiplier() * m.ScorePowerUpMultiplier() * step.points);
  // Must precede the total, whose setter computes the hit rate from this count.
  m.SetHitGoodCount(m.HitGoodCount() + 1);
  m.SetHitTotalCount(m.HitTotalCount() + 1);

  if (m.ScoreBonusMultiplier() >= GameModel::MAX_MULTIPLIER) return;
  m.SetScoreBonusProgress(m.ScoreBonusProgress() + BONUS_PROGRESS_PER_HIT);
  if (m.ScoreBonusProgress() >= 1.0f) {
    m.SetScoreBonusMultiplier(m.ScoreBonusMultiplier() + 1);
    // Reads the raised multiplier: going from 4 to 5, with a maximum of 5, leaves the bar full,
    // and lower steps empty it.
    m.SetScoreBonusProgress(m.ScoreBonusMultiplier() < GameModel::MAX_MULTIPLIER ? 0.0f : 1.0f);
  }
}

void HitJudgement::HoldTick() {
  GameModel& m = *model;
  m.SetScore(m.Score() + m.ScoreBonusMultiplier() * m.ScorePowerUpMultiplier() * HOLD_TICK_POINTS);
}

std::optional<HitJudgement::Shake> HitJudgement::Miss() {
  GameModel& m = *model;
  m.SetMissHitCount(m.MissHitCount() + 1);
  m.SetHitTotalCount(m.HitTotalCount() + 1);
  m.SetStreakCount(0);
  m.SetStreakBonusCount(0);
  // Taken before the multiplier falls to 1, which would give no shake.
  const std::optional<Shake> shake = MissShakeFor(m.ScoreBonusMultiplier());
  m.SetScoreBonusMultiplier(1);
  m.SetScoreBonusProgress(0);
  return shake;
}

bool HitJudgement::Complete() {
  GameModel& m = *model;
  m.SetStreakCount(m.StreakCount() + 1);
  m.SetStreakInRowMaxCount(std::max(m.StreakInRowMaxCount(), m.StreakCount()));
  m.SetStreakBonusCount(m.StreakBonusCount() + 1);
  // The counter rises by one and restarts at 0, so with a BONUS_STREAK of 5 the 5th and 10th
  // completions in a row return true.
  if (m.StreakBonusCount() != GameModel::BONUS_STREAK) return false;
  m.SetStreakBonusCount(0);
  return true;
}

void HitJudgement::AddStreakBonus() {
  // A flat sum, not scaled by either multiplier.
  model->SetScore(model->Score() + model->BonusComboScore());
}

void HitJudgement::ResetRunCounters() {
  GameModel& m = *model;
  m.SetHitGoodCount(0);
  m.SetMissHitCount(0);
  m.SetHitTotalCount(0);
  m.SetHitQualityPerfectCount(0);
  m.SetHitQualityGreatCount(0);
  m.SetHitQualityGoodCount(0);
  m.SetHitQualityOkCount(0);
  m.SetStreakCount(0);
  m.SetStreakInRowMaxCount(0);
  m.SetStreakBonusCount(0);
  m.SetScore(0);
  m.usedPowerupsCount = 0;
  m.SetScoreBonusMultiplier(1);
  m.SetScoreBonusProgress(0);
}

}  // namespace Zorvan::GuitarGame::Game
