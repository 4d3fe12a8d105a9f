// The in-memory key-value store.
#include "engine/MemoryStore.h"

namespace Engine {

// Keeps keys and values as strings in values_, so they last no longer than the object. A read
// copies the value out and leaves the caller's string untouched when the key is absent. Writing
// and deleting return true in every case, even DeleteKey for a key that was not there.
KeyValueStore::ReadStatus MemoryStore::Read(std::string_view key, std::string& value) {
  auto found = values_.find(key);
  if (found == values_.end()) return ReadStatus::Absent;
  value = found->second;
  return ReadStatus::Found;
}

bool MemoryStore::SetString(std::string_view key, std::string_view value) {
  auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), std::string(value));
  } else {
    found->second.assign(value);
  }
  return true;
}

bool MemoryStore::HasKey(std::string_view key) {
  return values_.find(key) != values_.end();
}

bool MemoryStore::DeleteKey(std::string_view key) {
  auto found = values_.find(key);
  if (found != values_.end()) values_.erase(found);
  return true;
}

bool MemoryStore::DeleteAll() {
  values_.clear();
  return true;
}

// Returns copies, so the list stays usable while keys are deleted.
std::vector<std::string> MemoryStore::Keys() {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

}  // namespace Engine
