// The stored form of a catalogue song.
#include "savedata/Song.h"

#include "engine/XmlRecord.h"

namespace Zorvan::GuitarGame::SaveData {

// Ties each field to its name in the document; id is the one attribute. XML names are
// case-sensitive, so the mix of "is3Badges" and "IsAvailableSoon" has to stay as it is for
// existing documents to match. A new field needs its own line here to be stored.
void Song::Schema(Engine::XmlSchema<Song>& s) {
  s.Root("Song");
  s.Element("AudioFileName", &Song::AudioFileName);
  s.Element("BackgroundAtlas", &Song::BackgroundAtlas);
  s.Element("BackgroundSprite", &Song::BackgroundSprite);
  s.Element("City", &Song::City);
  s.Element("GameCenterId", &Song::GameCenterId);
  s.Element("GoogleGamesId", &Song::GoogleGamesId);
  s.Element("GuitarAudioFileName", &Song::GuitarAudioFileName);
  s.Element("GuitarVolume", &Song::GuitarVolume);
  s.Attribute("id", &Song::id);
  s.Element("is3Badges", &Song::is3Badges);
  s.Element("IsAvailableSoon", &Song::IsAvailableSoon);
  s.Element("isPerfect", &Song::isPerfect);
  s.Element("MidiFileName", &Song::MidiFileName);
  s.Element("NoteLongThreshold", &Song::NoteLongThreshold);
  s.Element("Time", &Song::Time);
  s.Element("Title", &Song::Title);
}

}  // namespace Zorvan::GuitarGame::SaveData
