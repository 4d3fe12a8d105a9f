// The persistent store of string keys and string values that the game keeps its records in.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// Keys and values are arbitrary byte strings (in practice UTF-8 text); they round trip exactly,
// embedded zero bytes included. An empty value is a value: HasKey is true for it.
//
// Writes report failure with false after logging an error; they never throw. Whether a write is
// on disk before Save is up to the store; callers that need it durable call Save.
class KeyValueStore {
 public:
  // A read that failed (logged by the store) is not an absent key: a caller that took it for
  // one would write a fresh record over the real one.
  enum class ReadStatus { Found, Absent, Failed };

  virtual ~KeyValueStore() = default;

  // Sets `value` to the stored value when it is found; leaves it alone otherwise.
  virtual ReadStatus Read(std::string_view key, std::string& value) = 0;

  // The stored value, or none when the key is absent or cannot be read.
  std::optional<std::string> GetString(std::string_view key) {
    std::string value;
    if (Read(key, value) != ReadStatus::Found) return std::nullopt;
    return value;
  }
  // The stored value, or `defaultValue` when the key is absent or cannot be read.
  std::string GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<std::string> value = GetString(key);
    return value ? std::move(*value) : std::string(defaultValue);
  }

  virtual bool SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) = 0;
  // Deleting an absent key succeeds.
  virtual bool DeleteKey(std::string_view key) = 0;
  virtual bool DeleteAll() = 0;
  // Every key, in byte order.
  virtual std::vector<std::string> Keys() = 0;
  // Everything written so far is on persistent storage when this returns true.
  virtual bool Save() = 0;
};

}  // namespace Engine
