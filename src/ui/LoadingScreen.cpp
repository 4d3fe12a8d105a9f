// The loading screen's scene change.
#include "ui/LoadingScreen.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "ui/SceneLoader.h"

namespace Zorvan::GuitarGame::UI {

// The scene name and the callback wait in fields between showing the curtain and its end step.
ENGINE_REGISTER_COMPONENT(LoadingScreen);

void LoadingScreen::ShowAndLoadScene(std::string sceneName, LoadingScreenDelegate callback) {
  scene = std::move(sceneName);
  callbackOnEnd = std::move(callback);
  gameObject()->SetActive(true);
  AnimatorEndShowAnimation();
}

void LoadingScreen::AnimatorEndShowAnimation() {
  if (callbackOnEnd) {
    // Moved out and cleared first, so a callback set during the call is kept and this one can't
    // run twice.
    LoadingScreenDelegate callback = std::move(callbackOnEnd);
    callbackOnEnd = nullptr;
    callback();
  }
  SceneLoader::Load(scene);
}

}  // namespace Zorvan::GuitarGame::UI
