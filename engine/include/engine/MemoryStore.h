// A key-value store held in memory only: for tests and for running without a usable disk.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/KeyValueStore.h"

namespace Engine {

class MemoryStore : public KeyValueStore {
 public:
  ReadStatus Read(std::string_view key, std::string& value) override;
  bool SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  bool DeleteKey(std::string_view key) override;
  bool DeleteAll() override;
  std::vector<std::string> Keys() override;
  // Nothing to flush.
  bool Save() override { return true; }

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace Engine
