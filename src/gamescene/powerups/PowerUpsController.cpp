// The power-up queue, its layout, use, timers and hide hand-over.
#include "gamescene/powerups/PowerUpsController.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Instantiate.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "gamescene/GameController.h"
#include "ui/ScreenClass.h"

namespace Zorvan::GuitarGame::Game {

// Keeps two deques in step, the icons and their types, and lets only the head be used. A tap or
// UsePowerUp leads to Use, which sets isPowerUpActive and starts the effect. Timed kinds drain the
// icon's fill in Timer before it hides, while clear way hides at once. When the fade ends,
// OnIconHide removes the head, shifts the rest and frees the queue for the next use. ClearPowerUps
// cuts this short and empties everything.
ENGINE_REGISTER_COMPONENT(PowerUpsController);

void PowerUpsController::Awake() {
  Engine::Transform* c = transform()->Find("Container");
  if (!c) {
    Engine::GameObject* made = Engine::GameObject::Create("Container", transform());
    made->AddComponent<Engine::RectTransform>();
    c = made->transform();
  }
  container = c;
  gameController = Engine::FindObjectOfType<GameController>();
}

void PowerUpsController::Start() {
  auto* parent = dynamic_cast<Engine::RectTransform*>(transform()->Parent());
  auto* rect = dynamic_cast<Engine::RectTransform*>(transform());
  const float h = parent ? parent->GetRect().height : 0;
  const int screenHeight = Engine::Screen::Height();
  // Converts 132 units of screen height into the parent's units: a parent height of 812 on a
  // screen of 2436 gives 44. The height check avoids a division by zero.
  const float notch =
      UI::ScreenClass::IsIPhoneX() && screenHeight > 0 ? 132.0f * h / static_cast<float>(screenHeight) : 0;
  float topOffset = notch + 186;
  if (UI::ScreenClass::IsBigScreen()) {
    iconMargin = 75 * 0.6f;
    // Has to come before anchoredY is read below, since topYPos makes up for this offset.
    if (rect) rect->SetAnchoredPosition({rect->AnchoredPosition().x, -50});
    topOffset = notch + 111.6f;
  }
  const float anchoredY = rect ? rect->AnchoredPosition().y : 0;
  // Measured from the parent's centre and then made relative to this object. With h = 1000 and no
  // notch, an ordinary screen at anchored y 0 gives 500 - 186 = 314; a big screen gives 500 -
  // 111.6 + 50 = 438.4.
  topYPos = h / 2 - topOffset - anchoredY;
}

PowerUpIcon* PowerUpsController::SpawnIcon() {
  if (powerUpIconTemplate) {
    if (PowerUpIcon* icon = Engine::Instantiate(powerUpIconTemplate.Get(), container)) {
      // Makes the copy visible even when the template itself is inactive.
      icon->gameObject()->SetActive(true);
      return icon;
    }
  }
  // A plain icon: background, filled picture and the tap target over it.
  Engine::GameObject* root = Engine::GameObject::Create("PowerUpIcon", container);
  root->AddComponent<Engine::RectTransform>()->SetSizeDelta({64, 64});
  auto addImage = [root](const char* name, Engine::Color color) {
    Engine::GameObject* child = Engine::GameObject::Create(name, root->transform());
    auto* r = child->AddComponent<Engine::RectTransform>();
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({1, 1});
    r->SetSizeDelta({0, 0});
    auto* image = child->AddComponent<Engine::UI::Image>();
    image->color = color;
    // Pictures take no taps; for the "Button" image, PowerUpButton turns this on while it is
    // enabled.
    image->raycastTarget = false;
    return image;
  };
  addImage("Bg", {1, 1, 1, 0.42f});
  Engine::UI::Image* icon = addImage("Icon", {1, 1, 1, 1});
  icon->type = Engine::UI::Image::Type::Filled;
  Engine::UI::Image* target = addImage("Button", {1, 1, 1, 0});
  target->gameObject()->AddComponent<PowerUpButton>();
  // Added last, because its Awake looks for the "Bg" and "Icon" children by name and for the
  // button, which must exist by then.
  return root->AddComponent<PowerUpIcon>();
}

void PowerUpsController::AddPowerUp(GameModel::PowerUpType type) {
  const std::size_t s = powerUpsQueue.size();
  const bool first = s == 0;
  // s is the size before the new icon joins, so with a margin of 75 the second icon gets x = 0,
  // the third -75 and the fourth -150. The first starts at the top and slides to the ready slot; s
  // - 1 is not evaluated for it, so the unsigned value cannot wrap.
  const Engine::Vector3 position =
      first ? Engine::Vector3{0, topYPos, 0}
            : Engine::Vector3{-iconMargin * static_cast<float>(s - 1), topYPos, 0};
  PowerUpIcon* icon = SpawnIcon();
  powerUpsQueue.push_back(icon);
  queuedTypes.push_back(type);
  icon->OnHide = [this] { OnIconHide(); };
  icon->OnUsePowerUp = [this](PowerUpIcon* tapped) {
    // Ignores taps from an icon that is not the head, because OnIconHide always removes the head.
    if (!powerUpsQueue.empty() && tapped == powerUpsQueue.front()) Use(tapped);
  };
  icon->SetType(type);
  icon->SetFill(1);
  icon->AppearAnimation(position, first);
}

void PowerUpsController::UsePowerUp() {
  if (powerUpsQueue.empty()) return;
  Use(powerUpsQueue.front());
}

void PowerUpsController::PlayFx(Engine::ParticleSystem* fx) {
  if (fx) fx->Play();
}

void PowerUpsController::Use(PowerUpIcon* icon) {
  // The flag stays set through the hide fade as well, when powerUpIconInUse may already be null,
  // so a new use has to wait for OnIconHide.
  if (isPowerUpActive) return;
  isPowerUpActive = true;
  icon->UsePowerUp();
  if (icon->powerUpButton) icon->powerUpButton->SetEnabled(false);
  powerUpIconInUse = icon;
  if (GameModel* model = gameController ? gameController->gameModel() : nullptr)
    model->usedPowerupsCount += 1;
  switch (icon->Type()) {
    case GameModel::PowerUpType::SlowTime:
      PlayFx(slowTimeFX);
      if (gameController) gameController->SetTimeSlow(true, true);
      StartCoroutine(Timer(GameModel::SLOWTIME_DURATION), "Timer");
      break;
    case GameModel::PowerUpType::DoubleScore:
      PlayFx(doubleScoreFX);
      if (gameController) gameController->SetDoubleScorePowerUp(true);
      StartCoroutine(Timer(GameModel::DOUBLESCORE_DURATION), "Timer");
      break;
    case GameModel::PowerUpType::ClearWay:
      PlayFx(clearWayFX);
      if (gameController) gameController->UseClearWayPowerUp();
      // No timer runs here, so powerUpIconInUse stays set until OnIconHide clears it.
      icon->StartHide();
      break;
  }
}

Engine::Routine PowerUpsController::Timer(float duration) {
  tmpDuration = duration;
  while (tmpDuration > 0) {
    co_await Engine::NextFrame();
    tmpDuration -= Engine::Time::DeltaTime();
    // For a duration of 5, the fill is 0.6 once 2 have passed. The last frame may overshoot below
    // zero, hence the clamp.
    if (powerUpIconInUse) powerUpIconInUse->SetFill(std::max(tmpDuration, 0.0f) / duration);
  }
  PowerUpIcon* icon = powerUpIconInUse;
  // Cleared before the fade, so a ClearPowerUps during it does not switch the effect off a second
  // time.
  powerUpIconInUse = nullptr;
  if (!icon) co_return;
  icon->StartHide();
  // Only slow time and double score start this timer, so the other branch means double score.
  if (icon->Type() == GameModel::PowerUpType::SlowTime) {
    if (gameController) gameController->SetTimeSlow(false, true);
  } else if (gameController) {
    gameController->SetDoubleScorePowerUp(false);
  }
}

void PowerUpsController::OnIconHide() {
  if (!powerUpsQueue.empty()) {
    PowerUpIcon* head = powerUpsQueue.front();
    powerUpsQueue.pop_front();
    // Both deques are popped together, or Queue() would no longer match the icons.
    queuedTypes.pop_front();
    if (powerUpIconInUse == head) powerUpIconInUse = nullptr;
    head->gameObject()->SetActive(false);
    Engine::GameObject::Destroy(head->gameObject());
  }
  ShiftPowerUps();
  isPowerUpActive = false;
}

// Uses the same slots as AddPowerUp: index 0 goes to the ready slot, index 1 to x = 0 and index 2
// to -iconMargin, both at topYPos.
void PowerUpsController::ShiftPowerUps() {
  for (std::size_t i = 0; i < powerUpsQueue.size(); ++i) {
    if (i == 0) {
      powerUpsQueue[i]->ShiftAnimation({0, 0, 0}, true);
    } else {
      powerUpsQueue[i]->ShiftAnimation({-iconMargin * static_cast<float>(i - 1), topYPos, 0},
                                       false);
    }
  }
}

void PowerUpsController::ClearPowerUps() {
  // Stopped first, because tmpDuration is shared and an old timer would also count down the next
  // one.
  StopCoroutine("Timer");
  if (PowerUpIcon* icon = powerUpIconInUse) {
    Engine::ParticleSystem* fx = icon->Type() == GameModel::PowerUpType::SlowTime ? slowTimeFX.Get()
                                 : icon->Type() == GameModel::PowerUpType::ClearWay
                                     ? clearWayFX.Get()
                                     : doubleScoreFX.Get();
    if (fx) {
      // Switched off and on again, so the object is left active for a later PlayFx.
      fx->gameObject()->SetActive(false);
      fx->gameObject()->SetActive(true);
    }
    // Clear way has no lasting state to undo here.
    if (icon->Type() == GameModel::PowerUpType::SlowTime) {
      if (gameController) gameController->SetTimeSlow(false, false);
    } else if (icon->Type() == GameModel::PowerUpType::DoubleScore) {
      if (gameController) gameController->SetDoubleScorePowerUp(false);
    }
    powerUpIconInUse = nullptr;
  }
  for (PowerUpIcon* icon : powerUpsQueue) {
    // Deactivating runs the icon's OnDisable, which stops a running fade and drops OnHide, so
    // OnIconHide is not called for a queue that was already emptied.
    icon->gameObject()->SetActive(false);
    Engine::GameObject::Destroy(icon->gameObject());
  }
  powerUpsQueue.clear();
  queuedTypes.clear();
  isPowerUpActive = false;
}

}  // namespace Zorvan::GuitarGame::Game
