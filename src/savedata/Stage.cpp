// The stored form of a stage.
#include "savedata/Stage.h"

#include "engine/XmlRecord.h"

namespace Zorvan::GuitarGame::SaveData {

// Levels are listed under a single item name, "Level", while the song catalogue's array also names
// an enclosing element.
void Stage::Schema(Engine::XmlSchema<Stage>& s) {
  s.Root("Stage");
  s.Attribute("id", &Stage::id);
  s.Element("IsPresentUnlocking", &Stage::IsPresentUnlocking);
  s.Element("IsUnlock", &Stage::IsUnlock);
  s.Attribute("name", &Stage::name);
  s.List("Level", &Stage::Levels);
}

}  // namespace Zorvan::GuitarGame::SaveData
