// The curtain that covers the screen and loads the next scene when its show animation ends.
// For now there is no animation: the scene is loaded at once.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Reflection.h"

namespace Zorvan::GuitarGame::UI {

class LoadingScreen : public Engine::Component {
 public:
  using LoadingScreenDelegate = std::function<void()>;

  void ShowAndLoadScene(std::string sceneName, LoadingScreenDelegate callback);
  // End of the show animation: the callback once, then the scene load.
  void AnimatorEndShowAnimation();

  void Reflect(Engine::Reflector& r) override {
    r.Method("AnimatorEndShowAnimation", [this] { AnimatorEndShowAnimation(); });
  }

 private:
  std::string scene;
  LoadingScreenDelegate callbackOnEnd;
};

}  // namespace Zorvan::GuitarGame::UI
