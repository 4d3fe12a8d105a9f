// One stage of the map: its lock state and its levels in campaign order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "savedata/Level.h"

namespace Engine {
template <class T>
class XmlSchema;
}  // namespace Engine

namespace Zorvan::GuitarGame::SaveData {

struct Stage {
  int id = 0;  // unique over all difficulties
  bool IsPresentUnlocking = false;
  bool IsUnlock = false;
  std::optional<std::string> name;  // shown as the level title in the game
  std::vector<Level> Levels;

  static void Schema(Engine::XmlSchema<Stage>& s);
};

}  // namespace Zorvan::GuitarGame::SaveData
