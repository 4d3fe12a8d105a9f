// Store and resource access behind the record serialization helpers.
#include "savedata/SerializationExtensions.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"

namespace Zorvan::GuitarGame::SaveData {

// Empty text is refused before the store is touched, so a failed serialization cannot overwrite
// the record already there. The flush runs only if the write was accepted, and true means both
// succeeded.
bool SerializationExtensions::StoreText(const std::string& text, std::string_view key) {
  if (text.empty()) return false;  // the writer has logged why
  return Engine::Prefs::SetString(key, text) && Engine::Prefs::Save();
}

// A failed read is told apart from an absent key before the text is looked at. Reported as
// NothingStored, it could lead a caller to write a new record over one that still exists. An
// absent key and a stored empty string both end as NothingStored.
SerializationExtensions::LoadOutcome SerializationExtensions::StoredText(std::string_view key,
                                                                         std::string& text) {
  if (Engine::Prefs::Read(key, text) == Engine::KeyValueStore::ReadStatus::Failed) {
    Engine::Log::Error("LoadFromPrefs: the store could not read the key \"" + std::string(key) +
                       "\"");
    return LoadOutcome::ReadFailed;
  }
  if (text.empty()) {
    Engine::Log::Warning("LoadFromPrefs: nothing stored under the key \"" + std::string(key) +
                         "\"");
    return LoadOutcome::NothingStored;
  }
  return LoadOutcome::Loaded;
}

std::optional<std::string> SerializationExtensions::ResourceText(std::string_view resourceName) {
  return Engine::Resources::LoadText(resourceName);
}

void SerializationExtensions::WarnUnreadable(std::string_view key, const std::string& error) {
  Engine::Log::Warning("LoadFromPrefs: the text under the key \"" + std::string(key) +
                       "\" cannot be read: " + error);
}

void SerializationExtensions::WarnBadResource(std::string_view resourceName,
                                              const std::string& error) {
  Engine::Log::Warning("XmlDeserializeFromFile: \"" + std::string(resourceName) +
                       "\" cannot be read: " + error);
}

// Tries the backup names in order until one already holds this text or is free. With "b" holding
// other text and "b.2" free, the copy goes to "b.2" and that name is returned.
std::optional<std::string> SerializationExtensions::KeepCopy(std::string_view key,
                                                             std::string_view backupKey) {
  using Status = Engine::KeyValueStore::ReadStatus;
  // Beyond this many copies something keeps breaking the record; its text is left in place.
  constexpr int MAX_COPIES = 100;
  std::string text;
  if (Engine::Prefs::Read(key, text) != Status::Found || text.empty()) return std::nullopt;
  for (int n = 1; n <= MAX_COPIES; ++n) {
    std::string candidate(backupKey);
    // The first candidate is the bare backup key, so numbering starts at 2.
    if (n > 1) candidate += "." + std::to_string(n);
    std::string existing;
    const Status status = Engine::Prefs::Read(candidate, existing);
    if (status == Status::Failed) break;  // it might hold a copy: never write over it
    // Repeated calls for unchanged text end here and return the same key instead of filling
    // another one.
    if (status == Status::Found && existing == text) return candidate;
    if (status == Status::Found) continue;
    if (Engine::Prefs::SetString(candidate, text) && Engine::Prefs::Save()) return candidate;
    // A refused write ends the search rather than moving on to the next name, and the error below
    // is logged.
    break;
  }
  Engine::Log::Error("KeepCopy: the text under the key \"" + std::string(key) +
                     "\" could not be kept aside");
  return std::nullopt;
}

}  // namespace Zorvan::GuitarGame::SaveData
