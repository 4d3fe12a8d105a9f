// One entry of a language's string table: an identifier, its kind and its text.
#pragma once

#include <span>
#include <string>

#include "engine/XmlRecord.h"

namespace Zorvan::Utils::Localization {

// A text shown as it is, or the path of a sprite; both kinds share one identifier table.
enum class ResourceTypes { String = 0, SpritePath = 1 };

inline std::span<const Engine::XmlEnumName<ResourceTypes>> XmlEnumNames(ResourceTypes) {
  static constexpr Engine::XmlEnumName<ResourceTypes> NAMES[] = {
      {ResourceTypes::String, "String"}, {ResourceTypes::SpritePath, "SpritePath"}};
  return NAMES;
}

struct SerializedResource {
  std::string resourceId;
  ResourceTypes type = ResourceTypes::String;  // an entry without a type is a text
  std::string Value;

  // For diagnostics: "(Resource type: String ResourceID: ok ResourceValue:OK)".
  std::string ToString() const;

  static void Schema(Engine::XmlSchema<SerializedResource>& s) {
    s.Root("SerializedResource");
    s.Attribute("id", &SerializedResource::resourceId);
    s.Attribute("type", &SerializedResource::type);
    s.Element("Value", &SerializedResource::Value);
  }
};

}  // namespace Zorvan::Utils::Localization
