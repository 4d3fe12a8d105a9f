// Records as XML text and back, and records kept in the persistent store under a key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/XmlRecord.h"

namespace Zorvan::GuitarGame::SaveData {

template <class T>
concept StoredRecord = Engine::XmlDetail::Record<T>;

class SerializationExtensions {
 public:
  // Why LoadFromPrefs gave what it gave: a caller must not replace text it could not read.
  enum class LoadOutcome { Loaded, NothingStored, Unreadable, ReadFailed };

  // Stores the record's document under `key` and flushes the store before returning. False when
  // the store refused the write or the flush (the store has logged why).
  template <StoredRecord T>
  static bool SaveToPrefs(const T& objectToSave, std::string_view key) {
    return StoreText(XmlSerializeToString(objectToSave), key);
  }

  // The record stored under `key`, or none: absent or empty text and text that does not read
  // as a T each log a warning naming the key, a failed read of the store an error.
  template <StoredRecord T>
  static std::optional<T> LoadFromPrefs(std::string_view key) {
    LoadOutcome outcome;
    return LoadFromPrefs<T>(key, outcome);
  }
  template <StoredRecord T>
  static std::optional<T> LoadFromPrefs(std::string_view key, LoadOutcome& outcome) {
    std::string text;
    outcome = StoredText(key, text);
    if (outcome != LoadOutcome::Loaded) return std::nullopt;
    T record;
    std::string error;
    if (!XmlDeserializeFromString(text, record, error)) {
      WarnUnreadable(key, error);
      outcome = LoadOutcome::Unreadable;
      return std::nullopt;
    }
    return record;
  }

  template <StoredRecord T>
  static std::string XmlSerializeToString(const T& object) {
    return Engine::XmlWrite(object);
  }

  // The record read from `text`, or none when it is not a T's document.
  template <StoredRecord T>
  static std::optional<T> XmlDeserializeFromString(std::string_view text) {
    return Engine::XmlRead<T>(text);
  }

  // Reads `text` as the type of `record`; a failure is handed back to the caller in `error`
  // (and `record` is left as it was).
  template <StoredRecord T>
  static bool XmlDeserializeFromString(std::string_view text, T& record, std::string& error) {
    std::optional<T> read = Engine::XmlRead<T>(text, &error);
    if (!read) return false;
    record = std::move(*read);
    return true;
  }

  // The packaged text resource of that name read as a T; none (logged) when it is missing or
  // is not a T's document.
  template <StoredRecord T>
  static std::optional<T> XmlDeserializeFromFile(std::string_view resourceName) {
    std::optional<std::string> text = ResourceText(resourceName);
    if (!text) return std::nullopt;
    std::string error;
    std::optional<T> record = Engine::XmlRead<T>(*text, &error);
    if (!record) WarnBadResource(resourceName, error);
    return record;
  }

  // Copies non-empty text under `key` to `backupKey` and flushes, so that a record about to be
  // replaced can still be recovered. A copy is never replaced: when `backupKey` holds other
  // text, "backupKey.2", "backupKey.3" ... is used; text kept already is not copied again.
  // The key the text is kept under, or none when there was nothing to keep or it could not be
  // kept (logged).
  static std::optional<std::string> KeepCopy(std::string_view key, std::string_view backupKey);

 private:
  static bool StoreText(const std::string& text, std::string_view key);
  static LoadOutcome StoredText(std::string_view key, std::string& text);
  static std::optional<std::string> ResourceText(std::string_view resourceName);
  static void WarnUnreadable(std::string_view key, const std::string& error);
  static void WarnBadResource(std::string_view resourceName, const std::string& error);
};

}  // namespace Zorvan::GuitarGame::SaveData
