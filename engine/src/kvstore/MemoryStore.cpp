// The in-memory key-value store.
#include "engine/MemoryStore.h"

namespace Engine {

std::optional<std::string> MemoryStore::GetString(std::string_view key) {
  auto found = values.find(key);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

bool MemoryStore::SetString(std::string_view key, std::string_view value) {
  auto found = values.find(key);
  if (found == values.end()) {
    values.emplace(std::string(key), std::string(value));
  } else {
    found->second.assign(value);
  }
  return true;
}

bool MemoryStore::HasKey(std::string_view key) {
  return values.find(key) != values.end();
}

bool MemoryStore::DeleteKey(std::string_view key) {
  auto found = values.find(key);
  if (found != values.end()) values.erase(found);
  return true;
}

bool MemoryStore::DeleteAll() {
  values.clear();
  return true;
}

std::vector<std::string> MemoryStore::Keys() {
  std::vector<std::string> keys;
  keys.reserve(values.size());
  for (const auto& [key, value] : values) keys.push_back(key);
  return keys;
}

}  // namespace Engine
