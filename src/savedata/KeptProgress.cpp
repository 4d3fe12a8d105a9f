// The stored form of the progress kept for what the packaged data no longer has.
#include "savedata/KeptProgress.h"

#include "engine/XmlRecord.h"

namespace Zorvan::GuitarGame::SaveData {

void KeptProgress::Schema(Engine::XmlSchema<KeptProgress>& s) {
  s.List("Stage", &KeptProgress::Stages);
  s.List("Level", &KeptProgress::Levels);
  s.List("Song", &KeptProgress::Songs);
}

}  // namespace Zorvan::GuitarGame::SaveData
