// Scene changes through the application's loader.
#include "ui/SceneLoader.h"

#include "engine/SceneManager.h"

namespace Zorvan::GuitarGame::UI {

void SceneLoader::Load(std::string_view sceneName) {
  if (SceneLoader* loader = Instance()) {
    loader->LoadScene(sceneName);
  } else {
    Engine::SceneManager::LoadScene(sceneName);
  }
}

}  // namespace Zorvan::GuitarGame::UI
