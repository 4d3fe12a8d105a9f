// The song's background picture: chosen from an atlas, scaled to the visible area behind the
// play field and animated by its shape.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Reflection.h"
#include "engine/SpriteRenderer.h"

namespace Zorvan::GuitarGame::Game {

class BackgroundController : public Engine::Component {
 public:
  // Also the names of the two clips of the animation player on this object.
  enum class BgAnimations { BackgroundIdle = 0, BackgroundHorizontalIdle = 1 };

  // Authored scene size of a picture at scale 1.
  static constexpr float PICTURE_SIZE = 10.24f;
  // Fixes the object's x scale, over the aspect, for the horizontal idle animation.
  static constexpr float HORIZONTAL_WIDTH = 23.71968f;

  // The picture, a child of this object.
  Engine::Handle<Engine::SpriteRenderer> bgSprite;
  BgAnimations currentBgType = BgAnimations::BackgroundIdle;

  // Shows the sprite `spriteName` of the atlas "Textures/<atlasName>", releasing the previous
  // atlas when it is another one; an unknown sprite leaves the picture as it was.
  void LoadBg(const std::string& atlasName, const std::string& spriteName);
  // Scales the picture to the camera's visible area at this object's depth.
  void FitSize();

  void Reflect(Engine::Reflector& r) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Subscription cameraSubscription;
};

}  // namespace Zorvan::GuitarGame::Game

namespace Engine {
template <>
struct EnumNames<Zorvan::GuitarGame::Game::BackgroundController::BgAnimations> {
  static constexpr std::string_view names[] = {"BackgroundIdle", "BackgroundHorizontalIdle"};
};
}  // namespace Engine
