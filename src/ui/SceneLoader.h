// How interface code changes scenes: through the application, which remembers the scene it
// leaves and reports the visit.
#pragma once

#include <string_view>

#include "util/Provided.h"

namespace Zorvan::GuitarGame::UI {

class SceneLoader : public Utils::Provided<SceneLoader> {
 public:
  virtual void LoadScene(std::string_view sceneName) = 0;

  // Through the application's loader; straight through the engine in a program without one.
  static void Load(std::string_view sceneName);

 protected:
  virtual ~SceneLoader() = default;
};

}  // namespace Zorvan::GuitarGame::UI
