// Background loading, its animation by shape, and its fit to the camera.
#include "gamescene/scenery/BackgroundController.h"

#include <cmath>

#include "engine/Animation.h"
#include "engine/Atlas.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamescene/scenery/CameraController.h"

namespace Zorvan::GuitarGame::Game {

// Shows a song's background and keeps it fitted to the camera. LoadBg swaps the sprite, picks the
// idle animation from its proportions and calls FitSize, which also runs on each camera update
// while the component is enabled.
ENGINE_REGISTER_COMPONENT(BackgroundController);

namespace {

Engine::Camera* GameCamera() {
  if (auto* controller = Engine::FindObjectOfType<CameraController>())
    if (Engine::Camera* camera = controller->mainCamera.Get()) return camera;
  return Engine::Camera::Main();
}

}  // namespace

void BackgroundController::Reflect(Engine::Reflector& r) {
  r.Field("bgSprite", bgSprite);
  r.Method("FitSize", [this] { FitSize(); });
}

void BackgroundController::OnEnable() {
  // The event is static and the callback captures this, so OnDisable has to remove it.
  cameraSubscription = CameraController::OnUpdate.Add([this] { FitSize(); });
}

void BackgroundController::OnDisable() {
  CameraController::OnUpdate.Remove(cameraSubscription);
}

void BackgroundController::LoadBg(const std::string& atlasName, const std::string& spriteName) {
  Engine::SpriteRenderer* picture = bgSprite.Get();
  if (!picture) return;
  if (const auto& shown = picture->GetSprite()) {
    // The texture's name is taken as the atlas name, so loading from the same atlas again does not
    // unload it.
    if (shown->texture() && shown->texture()->name() != atlasName)
      Engine::Atlas::Unload(shown->texture()->name());
  }
  for (const auto& sprite : Engine::Atlas::LoadAll("Textures/" + atlasName)) {
    if (sprite->name() != spriteName) continue;
    picture->SetSprite(sprite);
    break;
  }
  currentBgType = BgAnimations::BackgroundIdle;
  if (const auto& shown = picture->GetSprite()) {
    const Engine::Vector3 size = shown->bounds().size();
    // Only a picture wider than high counts as horizontal; a square one keeps BackgroundIdle.
    if (size.y > 0 && size.x / size.y > 1) currentBgType = BgAnimations::BackgroundHorizontalIdle;
  }
  if (auto* animation = GetComponent<Engine::Animation>())
    animation->Play(Engine::EnumNames<BgAnimations>::names[static_cast<int>(currentBgType)]);
  FitSize();
}

void BackgroundController::FitSize() {
  Engine::Camera* camera = GameCamera();
  if (!camera) return;
  const float z = transform()->LocalPosition().z;
  // Visible height at depth z: z = 10 and a field of view of 60 degrees give about 11.55.
  const float h = 2.f * z * std::tan(camera->FieldOfView() * 0.5f * Engine::Mathf::Deg2Rad);
  const float a = camera->aspect();
  Engine::Transform* picture = bgSprite ? bgSprite->transform() : nullptr;
  if (currentBgType == BgAnimations::BackgroundHorizontalIdle) {
    const float s = h / PICTURE_SIZE;
    // The picture's 1 / k cancels this factor, so its overall scale is s on both axes. In k * s
    // the height cancels out, leaving an object x scale that depends only on the aspect.
    const float k = HORIZONTAL_WIDTH / (h * a);
    transform()->SetLocalScale({k * s, s, 1});
    if (picture) {
      Engine::Vector3 scale = picture->LocalScale();
      scale.x = 1 / k;
      picture->SetLocalScale(scale);
    }
  } else {
    // Fits the width: a visible height of 11.55 at aspect 0.5 gives s of about 0.56.
    const float s = h * a / PICTURE_SIZE;
    transform()->SetLocalScale({s, s, 1});
    // Undoes the x scale left by an earlier horizontal picture.
    if (picture) picture->SetLocalScale({1, 1, 1});
  }
}

}  // namespace Zorvan::GuitarGame::Game
