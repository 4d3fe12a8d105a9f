// Fits the perspective game camera so that the guitar fills the screen's width.
#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace Zorvan::GuitarGame::Game {

class GuitarController;

class CameraController : public Engine::Component {
 public:
  using CameraAction = Engine::Event<>::Handler;

  // Raised after every refit.
  static inline Engine::Event<> OnUpdate;

  // The guitar's place and the camera's field of view for a guitar `width` wide, seen at
  // `aspect` (width over height) from `distance` = camera z − guitar z.
  struct Fit {
    float guitarY = 0;
    float fieldOfView = 0;
  };
  static Fit ComputeFit(float width, float aspect, float distance, bool bigScreen);

  // The perspective camera on the same object.
  Engine::Handle<Engine::Camera> mainCamera;

  // Moves the guitar down so that its lanes span the view, and widens the view to match.
  void UpdateFieldOfView();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Handle<GuitarController> guitarController;
  Engine::Subscription refreshSubscription;
};

}  // namespace Zorvan::GuitarGame::Game
