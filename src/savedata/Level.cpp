// The stored form of a level.
#include "savedata/Level.h"

#include "engine/XmlRecord.h"

namespace Zorvan::GuitarGame::SaveData {

// Maps a level to its stored names: the id as an attribute, the results, flags, song and title as
// elements. The packaged layout and the player's record both hold levels of this type, so a
// changed string affects reading the two alike, including results saved earlier under the old
// name.
void Level::Schema(Engine::XmlSchema<Level>& s) {
  s.Root("Level");
  s.Element("BestCombo", &Level::BestCombo);
  s.Element("BestHitGood", &Level::BestHitGood);
  s.Element("BestHitGreat", &Level::BestHitGreat);
  s.Element("BestHitMiss", &Level::BestHitMiss);
  s.Element("BestHitOk", &Level::BestHitOk);
  s.Element("BestHitPerfect", &Level::BestHitPerfect);
  s.Element("BestHitRate", &Level::BestHitRate);
  s.Element("BestScore", &Level::BestScore);
  s.Attribute("id", &Level::id);
  s.Element("IsPerfect", &Level::IsPerfect);
  s.Element("IsPresentUnlocking", &Level::IsPresentUnlocking);
  s.Element("IsScoreSynced", &Level::IsScoreSynced);
  s.Element("IsUnlock", &Level::IsUnlock);
  s.Element("IsWasOpened", &Level::IsWasOpened);
  s.Element("SongId", &Level::SongId);
  s.Element("Stars", &Level::Stars);
  s.Element("Title", &Level::Title);
}

}  // namespace Zorvan::GuitarGame::SaveData
