// The diagnostic text of a string-table entry.
#include "localization/SerializedResource.h"

namespace Zorvan::Utils::Localization {

std::string SerializedResource::ToString() const {
  const std::string typeName = type == ResourceTypes::SpritePath ? "SpritePath" : "String";
  return "(Resource type: " + typeName + " ResourceID: " + resourceId + " ResourceValue:" + Value +
         ")";
}

}  // namespace Zorvan::Utils::Localization
