// A headless runtime with a memory store and a small packaged layout and catalogue written in
// code, for the progress record and the application manager.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "engine/MemoryStore.h"
#include "engine/Prefs.h"
#include "engine/XmlRecord.h"
#include "savedata/GameDataContainer.h"
#include "savedata/SaveGame.h"
#include "savedata/SongsDataContainer.h"
#include "support/Harness.h"

namespace ProgressTesting {

using namespace Zorvan::GuitarGame;
using namespace Zorvan::GuitarGame::SaveData;
using Game::DifficultyLevels;

struct StageShape {
  int id;
  std::vector<int> levels;  // level ids; level n plays song n % 100
};

inline Difficulty MakeDifficulty(DifficultyLevels level, std::initializer_list<StageShape> stages) {
  Difficulty d;
  d.difficultyLevel = level;
  d.bonusStreak = 5;
  d.fallingTimeDots = 1.3f;
  for (const StageShape& shape : stages) {
    Stage stage;
    stage.id = shape.id;
    stage.name = "Stage " + std::to_string(shape.id);
    for (int id : shape.levels) {
      Level l;
      l.id = id;
      l.SongId = id % 100;
      l.Title = "Level " + std::to_string(id);
      stage.Levels.push_back(l);
    }
    d.Stages.push_back(stage);
  }
  return d;
}

// Easy opens with a single-level stage; ids are unique over the whole layout.
inline GameDataContainer StandardLayout() {
  GameDataContainer layout;
  layout.difficultyCollection = {
      MakeDifficulty(DifficultyLevels::Easy, {{1, {1}}, {2, {2, 3}}}),
      MakeDifficulty(DifficultyLevels::Normal, {{3, {101, 102}}, {4, {103}}}),
      MakeDifficulty(DifficultyLevels::Hard, {{5, {201, 202}}, {6, {203}}}),
  };
  return layout;
}

inline SongsDataContainer StandardSongs(int count = 3) {
  SongsDataContainer songs;
  for (int i = 1; i <= count; ++i) {
    Song s;
    s.id = i;
    s.Title = "Song " + std::to_string(i);
    s.AudioFileName = "Song" + std::to_string(i);
    s.MidiFileName = "Song" + std::to_string(i);
    s.GuitarVolume = 0.8f;
    songs.Songs.push_back(s);
  }
  return songs;
}

class ProgressFixture : public testing::Test {
 protected:
  explicit ProgressFixture(Engine::EngineConfig config = {}) : harness(config) {
    Engine::Prefs::SetStore(&store);
    WriteLayout(StandardLayout());
    WriteSongs(StandardSongs());
  }
  ~ProgressFixture() override { Engine::Prefs::SetStore(nullptr); }

  void WriteLayout(const GameDataContainer& layout) {
    harness.Assets().Write("XmlData/GameData.xml", Engine::XmlWrite(layout));
  }
  void WriteSongs(const SongsDataContainer& songs) {
    harness.Assets().Write("XmlData/SongsData.xml", Engine::XmlWrite(songs));
  }
  // A new player's record on the current packaged data.
  SaveGame NewRecord() {
    SaveGame record;
    record.ResetSaveGame();
    return record;
  }

  Support::Harness harness;
  Engine::MemoryStore store;
};

}  // namespace ProgressTesting
