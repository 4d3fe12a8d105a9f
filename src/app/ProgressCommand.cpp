// The `progress` command line over the progress record.
#include "app/ProgressCommand.h"

#include <ostream>

#include "app/GameManager.h"
#include "savedata/SaveGame.h"
#include "savedata/SerializationExtensions.h"

namespace Zorvan::GuitarGame {

int RunProgressCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1 || args[0] != "show") {
    err << "usage: guitar-game progress show\n";
    return 2;
  }
  using SaveData::SaveGame;
  using SaveData::SerializationExtensions;
  // The game's own start-up, without its writes: showing must never change what is stored.
  SerializationExtensions::LoadOutcome outcome;
  std::optional<SaveGame> record =
      SerializationExtensions::LoadFromPrefs<SaveGame>(GameManager::SAVE_GAME_KEY, outcome);
  if (outcome == SerializationExtensions::LoadOutcome::ReadFailed) {
    // A new player's record would hide that the player's own is there but cannot be read.
    err << "progress: the stored progress cannot be read from the store\n";
    return 1;
  }
  if (!record) {
    record.emplace();
    record->ResetSaveGame();
  }
  record->InitSaveGame();
  out << SerializationExtensions::XmlSerializeToString(*record);
  out.flush();
  return out ? 0 : 1;
}

}  // namespace Zorvan::GuitarGame
