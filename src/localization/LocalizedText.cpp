// Filling a label from the string table.
#include "localization/LocalizedText.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"
#include "localization/LocalizationManager.h"

namespace Zorvan::Utils::Localization {

// Copies the text found for its identifier into the label on the same object; a missing label is
// logged and ends the reload.
ENGINE_REGISTER_COMPONENT(LocalizedText);

void LocalizedText::ReloadResources() {
  // The label is kept once found; until then each reload searches again.
  if (!text) text = GetComponent<Engine::UI::Text>();
  if (!text) {
    Engine::Log::Warning("LocalizedText has no text label on object: " + gameObject()->name());
    return;
  }
  if (resourceId.empty()) return;
  if (std::optional<std::string> value =
          LocalizationManager::Instance()->GetStringFromResources(resourceId))
    text->text = std::move(*value);
}

}  // namespace Zorvan::Utils::Localization
