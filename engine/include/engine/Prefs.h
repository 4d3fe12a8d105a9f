// The class-wide persistent store that game code reads and writes its records through.
#pragma once

#include <string>
#include <string_view>

#include "engine/KeyValueStore.h"

namespace Engine {

// Works on the current store, which the runtime sets at start-up (tests set a MemoryStore).
// Without a store, reads give empty or the default and writes log an error and return false.
// Prefs does not own the store: whoever sets it keeps it alive until it is set back to null.
class Prefs {
 public:
  static void SetStore(KeyValueStore* store);
  static KeyValueStore* Store();

  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  // Tells a failed read from an absent key; without a store every key is absent.
  static KeyValueStore::ReadStatus Read(std::string_view key, std::string& value);
  static bool SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();
  // Puts everything written on persistent storage before returning.
  static bool Save();
};

}  // namespace Engine
