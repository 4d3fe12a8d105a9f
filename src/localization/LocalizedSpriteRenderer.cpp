// Taking a renderer's picture from the language's atlas.
#include "localization/LocalizedSpriteRenderer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"
#include "localization/LocalizationManager.h"

namespace Zorvan::Utils::Localization {

// Swaps the picture of the sprite renderer on the same object for the localized one, on waking or
// on reload. Both paths run FindRenderer first, because Assign uses the renderer without a check.
ENGINE_REGISTER_COMPONENT(LocalizedSpriteRenderer);

bool LocalizedSpriteRenderer::FindRenderer() {
  if (!spriteRenderer) spriteRenderer = GetComponent<Engine::SpriteRenderer>();
  if (!spriteRenderer) {
    Engine::Log::Warning("LocalizedSpriteRenderer has no sprite renderer on object: " +
                         gameObject()->name());
    return false;
  }
  return true;
}

void LocalizedSpriteRenderer::Assign() {
  if (std::shared_ptr<Engine::Sprite> sprite =
          LocalizationManager::Instance()->GetSpriteFromResources(*this)) {
    spriteRenderer->SetSprite(sprite);
    currentSpriteAssigned = std::move(sprite);
  }
}

void LocalizedSpriteRenderer::Awake() {
  if (!FindRenderer()) return;
  // The authored sprite is recorded first, so the field still matches what is shown when Assign
  // finds no localized one.
  currentSpriteAssigned = spriteRenderer->GetSprite();
  if (currentSpriteAssigned) Assign();
}

void LocalizedSpriteRenderer::ReloadResources() {
  if (FindRenderer()) Assign();
}

}  // namespace Zorvan::Utils::Localization
