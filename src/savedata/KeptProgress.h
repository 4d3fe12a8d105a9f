// Stages, levels and songs of the player's record that the packaged data no longer has, kept as
// they were stored, so that one coming back in a later update gets its results again.
#pragma once

#include <vector>

#include "savedata/Level.h"
#include "savedata/Song.h"
#include "savedata/Stage.h"

namespace Engine {
template <class T>
class XmlSchema;
}  // namespace Engine

namespace Zorvan::GuitarGame::SaveData {

struct KeptProgress {
  // A stage's own values only: its levels are matched by their ids wherever they are.
  std::vector<Stage> Stages;
  std::vector<Level> Levels;
  std::vector<Song> Songs;

  bool Empty() const { return Stages.empty() && Levels.empty() && Songs.empty(); }

  static void Schema(Engine::XmlSchema<KeptProgress>& s);
};

}  // namespace Zorvan::GuitarGame::SaveData
