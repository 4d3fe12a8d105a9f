// Scene loads by name at the end of the frame, and scenes built at once from text or code.
#include "engine/SceneManager.h"

#include <map>

#include "../core/RuntimeState.h"
#include "SceneBuilder.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace Engine {

using detail::GameObjectAccess;

namespace {

Runtime::State& S() { return Runtime::Current().GetState(); }

// Works from the back and reads Roots() again on every pass instead of iterating, because
// detaching changes the list. Roots added while the loop runs are torn down too.
void UnloadActive(Runtime::State& s) {
  Scene& scene = *s.activeScene;
  while (!scene.Roots().empty()) {
    s.lifecycle.TearDown(GameObjectAccess::Detach(*scene.Roots().back()));
  }
}

// Swaps in a built tree as the new active scene and runs its create and enable hooks.
void Install(Runtime::State& s, std::string_view name, std::vector<std::unique_ptr<GameObject>> roots) {
  // The old scene is emptied while it is still the active one. The next line destroys it, so a
  // Scene reference taken before a load must not be used afterwards.
  UnloadActive(s);
  s.activeScene = std::make_unique<Scene>(std::string(name));
  std::vector<GameObject*> raw;
  for (auto& root : roots) {
    // The raw pointer has to be taken first: moving the root into Attach leaves the unique_ptr
    // empty.
    raw.push_back(root.get());
    GameObjectAccess::Attach(std::move(root), nullptr, s.activeScene.get());
  }
  // One pass over every root, so the execution order ranks hooks across the whole scene.
  s.lifecycle.Activate(raw);
}

std::map<std::string, SceneManager::SceneBuilder, std::less<>>& Builders() {
  static std::map<std::string, SceneManager::SceneBuilder, std::less<>> builders;
  return builders;
}

}  // namespace

// A scene file wins over a registered builder of the same name. A file that is found but cannot be
// read ends the load with the current scene untouched.
void LoadPendingScene(Runtime::State& state) {
  if (!state.hasPendingLoad) return;
  // Cleared before any hook or builder runs, so a LoadScene call made by one of them stays queued.
  // The name is copied for the same reason.
  state.hasPendingLoad = false;
  std::string name = state.pendingSceneLoad;
  std::string file = Resources::FindFile("Scenes/" + name, ResourceKind::Scene);
  if (!file.empty()) {
    FieldNode document;
    if (!detail::ReadDocument(file, document)) return;
    detail::BuildResult built = detail::BuildFromNodes(document, file, false);
    Install(state, name, std::move(built.roots));
    return;
  }
  if (auto it = Builders().find(name); it != Builders().end()) {
    // The builder fills a scene that is already active; the activation pass in Install has by then
    // run over no roots.
    SceneManager::CreateEmptyScene(name);
    it->second(*state.activeScene);
    return;
  }
  Log::Error("Scene not found: " + name);
}

// Only notes the request. A second call before the load replaces the first.
void SceneManager::LoadScene(std::string_view name) {
  S().pendingSceneLoad = std::string(name);
  S().hasPendingLoad = true;
}

Scene& SceneManager::ActiveScene() { return *S().activeScene; }
const std::string& SceneManager::ActiveSceneName() { return S().activeScene->name(); }
Scene& SceneManager::PersistentScene() { return *S().persistentScene; }
bool SceneManager::HasPendingLoad() { return S().hasPendingLoad; }

// A parse error keeps the current scene, but element errors still install what was built. Both
// return false.
bool SceneManager::LoadSceneFromText(std::string_view text, std::string_view name, std::string_view fileName) {
  FieldNode document;
  std::string error;
  if (!ParseFieldNodes(text, document, error)) {
    Log::Error(std::string(fileName) + ": " + error);
    return false;
  }
  detail::BuildResult built = detail::BuildFromNodes(document, std::string(fileName), false);
  Install(S(), name, std::move(built.roots));
  return built.errors == 0;
}

Scene& SceneManager::CreateEmptyScene(std::string_view name) {
  Install(S(), name, {});
  return *S().activeScene;
}

void SceneManager::RegisterBuilder(std::string name, SceneBuilder builder) {
  Builders()[std::move(name)] = std::move(builder);
}

}  // namespace Engine
