// A sprite renderer whose picture is taken from the current language's atlas.
#pragma once

#include <memory>
#include <string>

#include "engine/Handle.h"
#include "engine/Reflection.h"
#include "engine/SpriteRenderer.h"
#include "localization/LocalizedResource.h"

namespace Zorvan::Utils::Localization {

// Sits beside the renderer it fills. When the language's atlas lacks the sprite, the renderer
// keeps the picture it was authored with.
class LocalizedSpriteRenderer : public LocalizedResource {
 public:
  std::string atlasName;   // under LocalizedResorces/Atlases/<language>/
  std::string spriteName;  // a sprite of that atlas
  std::shared_ptr<Engine::Sprite> currentSpriteAssigned;

  // Looks the sprite up even when the renderer shows none yet.
  void ReloadResources() override;

  void Reflect(Engine::Reflector& r) override {
    r.Field("atlasName", atlasName);
    r.Field("spriteName", spriteName);
    r.Method("ReloadResources", [this] { ReloadResources(); });
  }

 protected:
  // Only a renderer that shows a sprite is given the localized one: an empty renderer is one
  // that something else fills later.
  void Awake() override;

 private:
  bool FindRenderer();
  void Assign();

  Engine::Handle<Engine::SpriteRenderer> spriteRenderer;
};

}  // namespace Zorvan::Utils::Localization
