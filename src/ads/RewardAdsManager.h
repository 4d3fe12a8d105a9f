// Unlocking a locked level by watching a rewarded video; the alert and the video come later.
#pragma once

#include <functional>

namespace Zorvan::GuitarGame::SaveData {
struct Level;
}

namespace Zorvan::GuitarGame {

// Created and owned by the GameManager for the whole run.
class RewardAdsManager {
 public:
  using RewardDelegate = std::function<void()>;

  // Offers to unlock `level` for a rewarded video. No alert or video exists yet, so nothing is
  // offered and neither callback runs.
  void ShowUnlockLevelAlert(SaveData::Level& level, RewardDelegate onSucces,
                            RewardDelegate onClosed = {}) {
    levelToUnlock = &level;
    callbackSucces = std::move(onSucces);
    callbackClosed = std::move(onClosed);
  }
  SaveData::Level* LevelToUnlock() const { return levelToUnlock; }

 private:
  SaveData::Level* levelToUnlock = nullptr;
  RewardDelegate callbackSucces;
  RewardDelegate callbackClosed;
};

}  // namespace Zorvan::GuitarGame
