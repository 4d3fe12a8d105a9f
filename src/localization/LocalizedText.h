// A text label that shows the current language's text of its identifier.
#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/Reflection.h"
#include "engine/Text.h"
#include "localization/LocalizedResource.h"

namespace Zorvan::Utils::Localization {

// Sits beside the label it fills. An identifier the table lacks leaves the text the label was
// authored with, so a missing entry shows a fallback rather than a blank.
class LocalizedText : public LocalizedResource {
 public:
  std::string resourceId;    // empty: the label is left alone
  int inspectorPopUpId = 0;  // only for editing tools: the identifier's place in their list

  void ReloadResources() override;

  void Reflect(Engine::Reflector& r) override {
    r.Field("resourceId", resourceId);
    r.Field("inspectorPopUpId", inspectorPopUpId);
    r.Method("ReloadResources", [this] { ReloadResources(); });
  }

 protected:
  void Awake() override { ReloadResources(); }

 private:
  Engine::Handle<Engine::UI::Text> text;
};

}  // namespace Zorvan::Utils::Localization
