// A language's whole string table as its file holds it: Root/Resources/SerializedResource.
#pragma once

#include <vector>

#include "engine/XmlRecord.h"
#include "localization/SerializedResource.h"

namespace Zorvan::Utils::Localization {

struct ResourcesCollection {
  std::vector<SerializedResource> serializedResources;

  static void Schema(Engine::XmlSchema<ResourcesCollection>& s) {
    s.Root("Root");
    s.Array("Resources", "SerializedResource", &ResourcesCollection::serializedResources);
  }
};

}  // namespace Zorvan::Utils::Localization
