// A translatable text held by another component or record: an identifier and the text to show
// when the table has none for it.
#pragma once

#include <string>

#include "engine/Reflection.h"

namespace Zorvan::Utils::Localization {

class LocalizedString {
 public:
  LocalizedString() = default;
  LocalizedString(std::string defaultText, std::string id)
      : defaultString(std::move(defaultText)), resourceId(std::move(id)) {}

  // Looked up on the first read and kept; the default when the table has no such identifier.
  const std::string& Text();
  const std::string& ResourceId() const { return resourceId; }
  // A new identifier is looked up at the next read.
  void SetResourceId(std::string id);
  const std::string& DefaultString() const { return defaultString; }
  // Looks the identifier up again now (after a language change).
  void Load();

  // Authored as a nested record: <defaultString>, <resourceId>.
  void Reflect(Engine::Reflector& r) {
    r.Field("defaultString", defaultString);
    r.Field("resourceId", resourceId);
  }

 private:
  std::string defaultString;
  std::string resourceId;
  std::string text;
  bool loaded = false;
};

}  // namespace Zorvan::Utils::Localization
