// Shared set-up of the play-field display tests: a headless runtime with a memory store, a game
// model owned by the manager as in a game, and small scene texts built in code.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameManager.h"
#include "engine/GameObject.h"
#include "engine/MemoryStore.h"
#include "engine/Prefs.h"
#include "game/GameModel.h"
#include "savedata/Level.h"
#include "support/Harness.h"

namespace HudTesting {

using namespace Zorvan::GuitarGame;
using namespace Zorvan::GuitarGame::Game;

inline Engine::EngineConfig ConfigWithDpi(float dpi) {
  Engine::EngineConfig config;
  config.screenDpi = dpi;
  return config;
}

class HudFixture : public ::testing::Test {
 protected:
  // 254 dpi: a 540 px wide phone, not a big screen.
  explicit HudFixture(float dpi = 254.f) : harness(ConfigWithDpi(dpi)) {
    Engine::Prefs::SetStore(&store);
    GameModel::BONUS_STREAK = 5;
    GameModel::FALLING_TIME_DOTS = 1.3f;
  }
  ~HudFixture() override {
    Engine::Prefs::SetStore(nullptr);
    GameModel::BONUS_STREAK = 5;
    GameModel::FALLING_TIME_DOTS = 1.3f;
  }

  // A new model for the level, owned by the manager (which frees the previous one).
  GameModel& NewModel() {
    GameManager::Instance()->currentGameModel = std::make_shared<GameModel>(level, GameManager::Instance()->GameProgress());
    return *GameManager::Instance()->currentGameModel;
  }
  GameManager& Manager() { return *GameManager::Instance(); }

  void StepSeconds(double seconds) { harness.Step(static_cast<int>(seconds * 60.0 + 0.5)); }

  Engine::MemoryStore store;
  Support::Harness harness;
  SaveData::Level level;
};

}  // namespace HudTesting
