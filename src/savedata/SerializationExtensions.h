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
  // Stores the record's document under `key` and flushes the store before returning. False when
  // the store refused the write or the flush (the store has logged why).
  template <StoredRecord T>
  static bool SaveToPrefs(const T& objectToSave, std::string_view key) {
    return StoreText(XmlSerializeToString(objectToSave), key);
  }

  // The record stored under `key`, or none: absent or empty text and text that does not read
  // as a T each log a warning naming the key.
  template <StoredRecord T>
  static std::optional<T> LoadFromPrefs(std::string_view key) {
    std::optional<std::string> text = StoredText(key);
    if (!text) return std::nullopt;
    T record;
    std::string error;
    if (!XmlDeserializeFromString(*text, record, error)) {
      WarnUnreadable(key, error);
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

  // Copies non-empty text under `key` to `backupKey` (replacing an older copy) and flushes, so
  // that a record about to be replaced can still be recovered. False when there was nothing to
  // keep or the store refused.
  static bool KeepCopy(std::string_view key, std::string_view backupKey);

 private:
  static bool StoreText(const std::string& text, std::string_view key);
  static std::optional<std::string> StoredText(std::string_view key);
  static std::optional<std::string> ResourceText(std::string_view resourceName);
  static void WarnUnreadable(std::string_view key, const std::string& error);
  static void WarnBadResource(std::string_view resourceName, const std::string& error);
};

}  // namespace Zorvan::GuitarGame::SaveData
