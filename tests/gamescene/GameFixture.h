// A headless game scene on generated content: a small layout and catalogue, MIDI charts written
// in code, constant-level tone tracks, a memory store, and the controller rig.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "engine/AudioClip.h"
#include "engine/AudioOutput.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/MemoryStore.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/XmlRecord.h"
#include "game/GameModel.h"
#include "gamescene/GameController.h"
#include "gamescene/GameRig.h"
#include "gamescene/guitar/GuitarController.h"
#include "gamescene/overlays/GameView.h"
#include "gamescene/overlays/NewRecordView.h"
#include "gamescene/overlays/StartCounterController.h"
#include "gamescene/overlays/WinView.h"
#include "gamescene/powerups/PowerUpsController.h"
#include "gamescene/scenery/ShakeEffect.h"
#include "null/NullAudioDevice.h"
#include "savedata/GameDataContainer.h"
#include "savedata/SaveGame.h"
#include "savedata/SongsDataContainer.h"
#include "support/Harness.h"
#include "support/SongFiles.h"
#include "ui/UIPopupAnimate.h"

namespace GameTesting {

using namespace Zorvan::GuitarGame;
using namespace Zorvan::GuitarGame::Game;
using SaveData::Difficulty;
using SaveData::GameDataContainer;
using SaveData::Level;
using SaveData::Song;
using SaveData::SongsDataContainer;
using SaveData::Stage;


using Support::ChartNote;

// Song n plays "Songn" charts and "Songn" / "Songn guitar" tracks. Levels: Easy 1, 2 | 3, 4;
// Normal 101, 102 | 103, 104; Hard 201, 202 | 203; level id % 100 is its song.
class GameFixture : public testing::Test {
 protected:
  static constexpr float GUITAR_VOLUME = 0.8f;
  static constexpr float TONE = 0.5f;

  GameFixture() {
    Engine::Prefs::SetStore(&store);
    WriteLayout();
    WriteSongs();
    harness.Assets().Write("Scenes/MapScene.scene.xml", "<scene><object name=\"Map\"/></scene>");
  }
  ~GameFixture() override {
    Engine::Prefs::SetStore(nullptr);
    GameModel::FALLING_TIME_DOTS = 1.3f;
    GameModel::BONUS_STREAK = 5;
  }

  static Difficulty MakeDifficulty(DifficultyLevels level, float falling, int streak,
                                   std::vector<std::pair<int, std::vector<int>>> stages) {
    Difficulty d;
    d.difficultyLevel = level;
    d.fallingTimeDots = falling;
    d.bonusStreak = streak;
    for (auto& [id, levels] : stages) {
      Stage stage;
      stage.id = id;
      stage.name = "Stage " + std::to_string(id);
      for (int levelId : levels) {
        Level l;
        l.id = levelId;
        l.SongId = levelId % 100;
        stage.Levels.push_back(l);
      }
      d.Stages.push_back(stage);
    }
    return d;
  }

  void WriteLayout() {
    GameDataContainer layout;
    layout.difficultyCollection = {
        MakeDifficulty(DifficultyLevels::Easy, 1.5f, 5, {{1, {1, 2}}, {2, {3, 4}}}),
        MakeDifficulty(DifficultyLevels::Normal, 1.3f, 5, {{3, {101, 102}}, {4, {103, 104}}}),
        MakeDifficulty(DifficultyLevels::Hard, 1.1f, 7, {{5, {201, 202}}, {6, {203}}}),
    };
    harness.Assets().Write("XmlData/GameData.xml", Engine::XmlWrite(layout));
  }

  void WriteSongs() {
    SongsDataContainer songs;
    for (int i = 1; i <= 4; ++i) {
      Song s;
      s.id = i;
      s.Title = "Song " + std::to_string(i);
      s.AudioFileName = "Song" + std::to_string(i);
      s.GuitarAudioFileName = "Song" + std::to_string(i) + " guitar";
      s.MidiFileName = "Song" + std::to_string(i);
      s.BackgroundAtlas = "Stage" + std::to_string(i);
      s.BackgroundSprite = "Bg" + std::to_string(i);
      s.GuitarVolume = GUITAR_VOLUME;
      s.NoteLongThreshold = 0.8f;
      s.IsAvailableSoon = i == 4;
      songs.Songs.push_back(s);
    }
    harness.Assets().Write("XmlData/SongsData.xml", Engine::XmlWrite(songs));
  }

  // The same chart for every difficulty of song n (1000 ticks a second).
  void WriteChart(int song, const std::vector<ChartNote>& notes) {
    Support::WriteChart(harness.Assets(), "Song" + std::to_string(song), notes);
  }

  // Backing and guitar tracks of song n: constant-level mono tones.
  void WriteTracks(int song, double seconds) {
    const std::string base = "Audio/Music/Song" + std::to_string(song);
    ASSERT_TRUE(Support::WriteTone(harness.Assets(), base, seconds, TONE));
    ASSERT_TRUE(Support::WriteTone(harness.Assets(), base + " guitar", seconds, TONE));
  }

  GameManager& Manager() { return *GameManager::Instance(); }
  SaveData::SaveGame& Progress() { return *Manager().GameProgress(); }

  // Builds the model for a level on its difficulty, as the map does, opens the rig and runs its
  // first frame (the controller loads the level when it starts).
  GameController& OpenLevel(int levelId, DifficultyLevels difficulty) {
    Progress().currentdifficultyLevel = difficulty;
    Level* level = Progress().GetLevel(levelId);
    EXPECT_NE(level, nullptr);
    Manager().InitGameModel(*level);
    harness.LoadScene(GAME_RIG, "GameScene");
    controller = Engine::FindObjectOfType<GameController>();
    guitar = Engine::FindObjectOfType<GuitarController>();
    harness.Step();
    EXPECT_NE(controller->gameModel(), nullptr);
    return *controller;
  }

  // Runs frames until the count-down has started the tracks.
  void RunToSong() {
    for (int i = 0; i < 600 && !controller->IsGameRun(); ++i) harness.Step();
    ASSERT_TRUE(controller->IsGameRun());
  }
  // Runs frames until the song clock reaches `seconds`.
  void RunToClock(double seconds) {
    for (int i = 0; i < 60 * 600 && controller->SongTime() < seconds && controller->IsGameRun();
         ++i)
      harness.Step();
    ASSERT_GE(controller->SongTime(), seconds);
  }
  void StepSeconds(double seconds) { harness.Step(static_cast<int>(std::lround(seconds * 60))); }

  GameModel& Model() { return *controller->gameModel(); }
  ShakeEffect& Shake() { return *Engine::FindObjectOfType<ShakeEffect>(); }
  PowerUpsController& PowerUps() { return *Engine::FindObjectOfType<PowerUpsController>(); }
  Engine::NullAudioDevice& Device() {
    return static_cast<Engine::NullAudioDevice&>(
        *Engine::AudioOutput::Of(harness.Runtime()).Device());
  }

  Support::Harness harness;
  Engine::MemoryStore store;
  GameController* controller = nullptr;
  GuitarController* guitar = nullptr;
};

}  // namespace GameTesting
