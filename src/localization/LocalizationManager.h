// Texts of the current language by identifier, from one packaged string table per language, and
// sprites that differ per language from per-language atlas folders.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/SystemLanguage.h"

namespace Zorvan::Utils::Localization {

class LocalizedSpriteRenderer;
class LocalizedString;

// One per runtime: the first caller creates it with English chosen and nothing loaded; the first
// lookup of any kind loads the table. Lookups after that are single hash-table lookups.
class LocalizationManager : public Engine::Runtime::Service {
 public:
  // The folders are spelled as the packaged resources spell them.
  static inline std::string stringsPath = "LocalizedResorces/Strings/";
  static inline std::string spritesPath = "LocalizedResorces/Atlases/";

  // Never null.
  static LocalizationManager* Instance();

  // The text of `resourceId` (exact, case-sensitive); none, with an error naming the identifier,
  // when the table has no such entry or could not be loaded.
  std::optional<std::string> GetStringFromResources(std::string_view resourceId);
  std::optional<std::string> GetStringFromResources(const LocalizedString& localizedString);
  // Every identifier of the table in the order the file first names them; `reload` reads the
  // file again.
  std::vector<std::string> GetStringResourcesIdArray(bool reload = false);
  // The sprite named by the renderer in its atlas for the current language; none, after an
  // error, when the atlas or the sprite is missing. The atlas is read on every call: this is
  // asked only when a component is created or reloaded.
  std::shared_ptr<Engine::Sprite> GetSpriteFromResources(const LocalizedSpriteRenderer& renderer);
  // Loads `newLanguage` unless it is the current one and already loaded; true when a table was
  // loaded. Components already shown keep their texts until they reload.
  bool SetLanguage(Engine::SystemLanguage newLanguage);

  Engine::SystemLanguage CurrentLanguage() const { return currentResourcesLanguage; }
  bool ResourcesLoaded() const { return resourcesLoaded; }

 private:
  bool LoadLanguage(Engine::SystemLanguage language);
  void EnsureLoaded();

  Engine::SystemLanguage currentResourcesLanguage = Engine::SystemLanguage::English;
  std::unordered_map<std::string, std::string> localizedResourcesDictionary;
  std::vector<std::string> resourceIds;  // the table's identifiers in file order
  bool resourcesLoaded = false;
};

}  // namespace Zorvan::Utils::Localization
