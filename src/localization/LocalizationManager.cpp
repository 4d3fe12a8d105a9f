// Loading a language's string table, text and sprite lookups, and the language switch.
#include "localization/LocalizationManager.h"

#include "engine/Atlas.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/XmlRecord.h"
#include "localization/LocalizedSpriteRenderer.h"
#include "localization/LocalizedString.h"
#include "localization/ResourcesCollection.h"

namespace Zorvan::Utils::Localization {

namespace {
// Serves texts and sprites for one current language, whose name completes both the table path and
// the atlas folder. The first lookup loads the table, and a language switch goes through the same
// loader. The loader replaces the table, the identifier list and the current language together,
// and only after the new file has been read, so a failed switch leaves the old language in use.
// Misses are logged and returned as no value.
std::string NameOf(Engine::SystemLanguage language) {
  return std::string(Engine::LanguageName(language));
}
}  // namespace

// The choice is made on every call, so a pointer obtained before a runtime became current refers
// to a separate manager with its own language and table.
LocalizationManager* LocalizationManager::Instance() {
  if (Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull())
    return &runtime->GetService<LocalizationManager>();
  // Tools that run without a runtime still get texts.
  static LocalizationManager withoutRuntime;
  return &withoutRuntime;
}

bool LocalizationManager::LoadLanguage(Engine::SystemLanguage language) {
  const std::string name = NameOf(language);
  const std::string path = stringsPath + name;
  std::string error;
  std::optional<ResourcesCollection> collection;
  if (std::optional<std::string> text = Engine::Resources::LoadText(path))
    collection = Engine::XmlRead<ResourcesCollection>(*text, &error);
  if (!collection) {
    Engine::Log::Error("Error in loading localized strings for language " + name + ".");
    // A table that cannot be found never reaches the reader, so error stays empty and only the
    // general line is logged.
    if (!error.empty()) Engine::Log::Error(path + ": " + error);
    return false;
  }
  // Built aside, so that a language that cannot be read leaves the table in use untouched.
  std::unordered_map<std::string, std::string> table;
  std::vector<std::string> ids;
  ids.reserve(collection->serializedResources.size());
  for (const SerializedResource& entry : collection->serializedResources) {
    // emplace leaves an existing key alone: the first of two equal identifiers wins, and the later
    // one stays out of both the table and the identifier list.
    if (!table.emplace(entry.resourceId, entry.Value).second) {
      Engine::Log::Error("Duplicated stringId value in language: " + name + "!!!");
      Engine::Log::Warning("Ignored: " + entry.ToString());
      continue;
    }
    ids.push_back(entry.resourceId);
  }
  localizedResourcesDictionary = std::move(table);
  resourceIds = std::move(ids);
  Engine::Log::Info("Strings for language: " + name + " loaded.");
  resourcesLoaded = true;
  currentResourcesLanguage = language;
  return true;
}

void LocalizationManager::EnsureLoaded() {
  // A failed load leaves resourcesLoaded false, so the next lookup tries again.
  if (!resourcesLoaded) LoadLanguage(currentResourcesLanguage);
}

std::optional<std::string> LocalizationManager::GetStringFromResources(
    std::string_view resourceId) {
  // If the first load fails, the table is still empty and the lookup ends in the miss below, which
  // logs its own error.
  EnsureLoaded();
  const auto found = localizedResourcesDictionary.find(std::string(resourceId));
  if (found == localizedResourcesDictionary.end()) {
    Engine::Log::Error("String resource not found: \"" + std::string(resourceId) +
                       "\" for language:" + NameOf(currentResourcesLanguage) + ".");
    return std::nullopt;
  }
  return found->second;
}

std::optional<std::string> LocalizationManager::GetStringFromResources(
    const LocalizedString& localizedString) {
  return GetStringFromResources(localizedString.ResourceId());
}

std::vector<std::string> LocalizationManager::GetStringResourcesIdArray(bool reload) {
  // The result is not checked: after a failed reload the list from the last good load is returned,
  // or an empty one if there was none.
  if (reload || !resourcesLoaded) LoadLanguage(currentResourcesLanguage);
  return resourceIds;
}

std::shared_ptr<Engine::Sprite> LocalizationManager::GetSpriteFromResources(
    const LocalizedSpriteRenderer& renderer) {
  // Sprites do not need the table, so the atlas is searched even when loading it failed.
  EnsureLoaded();
  const std::string language = NameOf(currentResourcesLanguage);
  const std::vector<std::shared_ptr<Engine::Sprite>> sprites =
      Engine::Atlas::LoadAll(spritesPath + language + "/" + renderer.atlasName);
  if (sprites.empty()) {
    Engine::Log::Error("Atlas not found: " + renderer.atlasName + " for language:" + language +
                       ".");
    return nullptr;
  }
  for (const std::shared_ptr<Engine::Sprite>& sprite : sprites)
    if (sprite && sprite->name() == renderer.spriteName) return sprite;
  Engine::Log::Error("Sprite resource not found: " + renderer.spriteName +
                     " for language:" + language + ".");
  return nullptr;
}

bool LocalizationManager::SetLanguage(Engine::SystemLanguage newLanguage) {
  // English is current before anything is loaded, so without the resourcesLoaded test a first
  // request for English would load nothing.
  if (resourcesLoaded && newLanguage == currentResourcesLanguage) {
    Engine::Log::Info("New language is the same as old language. Nothing loaded.");
    return false;
  }
  return LoadLanguage(newLanguage);
}

}  // namespace Zorvan::Utils::Localization
