// The song's background picture behind the play field. For now it keeps the names it was given.
#pragma once

#include <string>

#include "engine/Component.h"

namespace Zorvan::GuitarGame::Game {

class BackgroundController : public Engine::Component {
 public:
  void LoadBg(const std::string& atlasName, const std::string& spriteName) {
    loadedAtlas = atlasName;
    loadedSprite = spriteName;
  }
  const std::string& LoadedAtlas() const { return loadedAtlas; }
  const std::string& LoadedSprite() const { return loadedSprite; }

 private:
  std::string loadedAtlas;
  std::string loadedSprite;
};

}  // namespace Zorvan::GuitarGame::Game
