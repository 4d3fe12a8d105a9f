// Unlocking a locked level by watching a rewarded video; the alert and the video come later.
#pragma once

namespace Zorvan::GuitarGame {

// Created and owned by the GameManager for the whole run.
class RewardAdsManager {};

}  // namespace Zorvan::GuitarGame
