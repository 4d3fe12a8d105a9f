// One stage of the map: its lock state and its levels in campaign order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/XmlRecord.h"
#include "savedata/Level.h"

namespace Zorvan::GuitarGame::SaveData {

struct Stage {
  int id = 0;  // unique over all difficulties
  bool IsPresentUnlocking = false;
  bool IsUnlock = false;
  std::optional<std::string> name;  // shown as the level title in the game
  std::vector<Level> Levels;

  static void Schema(Engine::XmlSchema<Stage>& s) {
    s.Root("Stage");
    s.Attribute("id", &Stage::id);
    s.Element("IsPresentUnlocking", &Stage::IsPresentUnlocking);
    s.Element("IsUnlock", &Stage::IsUnlock);
    s.Attribute("name", &Stage::name);
    s.List("Level", &Stage::Levels);
  }
};

}  // namespace Zorvan::GuitarGame::SaveData
