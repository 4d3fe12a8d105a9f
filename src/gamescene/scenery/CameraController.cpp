// The camera fit: the guitar's width fills the view at the guitar's depth.
#include "gamescene/scenery/CameraController.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamescene/guitar/GuitarController.h"
#include "ui/ScreenClass.h"

namespace Zorvan::GuitarGame::Game {

ENGINE_REGISTER_COMPONENT(CameraController);

namespace {
// Below the view's bottom edge: more on tall phones, where the lanes' lower end would look
// cramped, less on squarer and big screens.
constexpr float MARGIN_TALL = 1.5f;
constexpr float MARGIN_OTHER = 0.5f;
constexpr float TALL_ASPECT = 0.6f;
constexpr float RAD_TO_DEG = 57.29578f;
}  // namespace

CameraController::Fit CameraController::ComputeFit(float width, float aspect, float distance,
                                                   bool bigScreen) {
  const float margin = !bigScreen && aspect > TALL_ASPECT ? MARGIN_TALL : MARGIN_OTHER;
  const float y = -0.5f * width / aspect;
  Fit fit;
  fit.guitarY = y - margin;
  fit.fieldOfView = 2.f * std::atan(y / distance) * RAD_TO_DEG;
  return fit;
}

void CameraController::Awake() {
  mainCamera = GetComponent<Engine::Camera>();
  guitarController = Engine::FindObjectOfType<GuitarController>();
}

void CameraController::OnEnable() {
  if (GuitarController* guitar = guitarController.Get())
    refreshSubscription = guitar->OnViewDidRefresh.Add([this] { UpdateFieldOfView(); });
}

void CameraController::OnDisable() {
  // The guitar may already be gone when the scene closes.
  if (GuitarController* guitar = guitarController.Get())
    guitar->OnViewDidRefresh.Remove(refreshSubscription);
  refreshSubscription = {};
}

void CameraController::UpdateFieldOfView() {
  Engine::Camera* cam = mainCamera.Get();
  GuitarController* guitar = guitarController.Get();
  if (!cam || !guitar) return;
  Engine::Transform* guitarTransform = guitar->transform();
  const Engine::Vector3 guitarPosition = guitarTransform->Position();
  const float distance = transform()->Position().z - guitarPosition.z;
  const Fit fit =
      ComputeFit(guitar->Width(), cam->aspect(), distance, UI::ScreenClass::IsBigScreen());
  guitarTransform->SetPosition({guitarPosition.x, fit.guitarY, guitarPosition.z});
  cam->SetFieldOfView(fit.fieldOfView);
  OnUpdate.Invoke();
}

}  // namespace Zorvan::GuitarGame::Game
