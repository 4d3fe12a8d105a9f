// What the game scene asks of the application that runs it: the live progress record and its
// storing, the game model being played (and the next level's), the power-up total of the
// achievements, the interstitial pacing counter and the rewarded-ad offer.
#pragma once

#include <memory>

#include "util/Provided.h"

namespace Zorvan::GuitarGame {
class RewardAdsManager;
}
namespace Zorvan::GuitarGame::SaveData {
class SaveGame;
struct Level;
}  // namespace Zorvan::GuitarGame::SaveData

namespace Zorvan::GuitarGame::Game {

class GameModel;

class GameSceneHost : public Utils::Provided<GameSceneHost> {
 public:
  // The one live progress record; every change is made in place and stored through the host.
  virtual SaveData::SaveGame* GameProgress() const = 0;
  virtual void SaveGameProgress() = 0;
  // The progress update after a song, stored.
  virtual void SaveGameProgressForGame(GameModel& gameModel) = 0;

  // The model of the level being played; none until a level is chosen.
  virtual const std::shared_ptr<GameModel>& CurrentGameModel() const = 0;
  // Replaces the current model with one for `levelModel` at the record's difficulty.
  virtual void InitGameModel(SaveData::Level& levelModel) = 0;
  // Replaces the current model with the sample level's, for a scene started without a level.
  virtual GameModel* LoadSampleGameModel() = 0;

  // Power-ups used since the last report, for the achievements.
  virtual void SendUsePowerupsNo(int value) = 0;
  // Returns from a game to the map since the last interstitial.
  virtual int& AdsCounterGameScene() = 0;
  virtual RewardAdsManager* RewardAds() const = 0;

 protected:
  virtual ~GameSceneHost() = default;
};

}  // namespace Zorvan::GuitarGame::Game
