// Store and resource access behind the record serialization helpers.
#include "savedata/SerializationExtensions.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"

namespace Zorvan::GuitarGame::SaveData {

bool SerializationExtensions::StoreText(const std::string& text, std::string_view key) {
  if (text.empty()) return false;  // the writer has logged why
  return Engine::Prefs::SetString(key, text) && Engine::Prefs::Save();
}

std::optional<std::string> SerializationExtensions::StoredText(std::string_view key) {
  std::string text = Engine::Prefs::GetString(key);
  if (text.empty()) {
    // Nothing stored yet is every first start; an empty text where a record was stored is not.
    Engine::Log::Write(
        Engine::Prefs::HasKey(key) ? Engine::LogLevel::Warning : Engine::LogLevel::Info,
        "LoadFromPrefs: nothing stored under the key \"" + std::string(key) + "\"");
    return std::nullopt;
  }
  return text;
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

bool SerializationExtensions::KeepCopy(std::string_view key, std::string_view backupKey) {
  std::string text = Engine::Prefs::GetString(key);
  if (text.empty()) return false;
  return Engine::Prefs::SetString(backupKey, text) && Engine::Prefs::Save();
}

}  // namespace Zorvan::GuitarGame::SaveData
