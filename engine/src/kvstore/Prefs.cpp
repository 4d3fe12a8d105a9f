// The class-wide store facade: forwards to the current store, or logs that there is none.
#include "engine/Prefs.h"

#include "engine/Log.h"

namespace Engine {
namespace {

// Lets code reach one shared store without holding it. The pointer is not owned: the store must
// stay alive until another one, or null, is set. Without a store, reads quietly give the default,
// absent or false, whereas writes, deletes and Save log an error and return false.
KeyValueStore* currentStore = nullptr;

KeyValueStore* StoreForWrite(std::string_view operation, std::string_view key) {
  if (!currentStore) {
    std::string text = "Prefs has no store: ";
    text.append(operation);
    // A lost write of the key volume reads: Prefs has no store: SetString "volume" is lost.
    // Operations without a key leave the quoted part out.
    if (!key.empty()) text.append(" \"").append(key).append("\"");
    text.append(" is lost");
    Log::Error(text);
  }
  return currentStore;
}

}  // namespace

void Prefs::SetStore(KeyValueStore* store) {
  currentStore = store;
}
KeyValueStore* Prefs::Store() {
  return currentStore;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  if (!currentStore) return std::string(defaultValue);
  return currentStore->GetString(key, defaultValue);
}

KeyValueStore::ReadStatus Prefs::Read(std::string_view key, std::string& value) {
  // Absent also covers a missing store, and value is left as it was.
  if (!currentStore) return KeyValueStore::ReadStatus::Absent;
  return currentStore->Read(key, value);
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
  KeyValueStore* store = StoreForWrite("SetString", key);
  // With a store set, its own result is passed on, so false does not always mean that the store is
  // missing.
  return store && store->SetString(key, value);
}

bool Prefs::HasKey(std::string_view key) {
  return currentStore && currentStore->HasKey(key);
}

bool Prefs::DeleteKey(std::string_view key) {
  KeyValueStore* store = StoreForWrite("DeleteKey", key);
  return store && store->DeleteKey(key);
}

bool Prefs::DeleteAll() {
  KeyValueStore* store = StoreForWrite("DeleteAll", {});
  return store && store->DeleteAll();
}

bool Prefs::Save() {
  KeyValueStore* store = StoreForWrite("Save", {});
  return store && store->Save();
}

}  // namespace Engine
