// The power-up icon's motions and fades, all on game time.
#include "gamescene/powerups/PowerUpIcon.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "ui/ScreenClass.h"

namespace Zorvan::GuitarGame::Game {

// Runs an icon's motions as coroutines that advance by each frame's delta time. AppearAnimation
// places a new icon and ShiftAnimation moves it on when the queue advances; both set targetPos
// before starting Move, which reads it every frame. A tap goes from the button through Tapped to
// OnUsePowerUp, and StartHide ends with OnHide. Disabling the icon stops its coroutines and drops
// its callbacks, so an owner has to set them again afterwards.
ENGINE_REGISTER_COMPONENT(PowerUpIcon);

namespace {
Engine::Color Blend(Engine::Color a, Engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
}  // namespace

void PowerUpIcon::Awake() {
  // The children are found by name; one that is missing leaves its pointer null, which the later
  // uses check for.
  if (Engine::Transform* icon = transform()->Find("Icon"))
    iconImage = icon->gameObject()->GetComponent<Engine::UI::Image>();
  if (Engine::Transform* b = transform()->Find("Bg"))
    bg = b->gameObject()->GetComponent<Engine::UI::Image>();
  powerUpButton = GetComponentInChildren<PowerUpButton>(true);
}

void PowerUpIcon::Start() {
  if (UI::ScreenClass::IsBigScreen()) {
    // initScale is static, so this changes the starting scale of all icons, while targetScale
    // belongs to this one.
    initScale = {0.3f, 0.3f, 1};
    targetScale = {0.6f, 0.6f, 1};
  }
}

void PowerUpIcon::OnEnable() {
  if (powerUpButton) powerUpButton->OnClick = [this] { Tapped(); };
}

void PowerUpIcon::OnDisable() {
  StopAllCoroutines();
  OnHide = nullptr;
  OnUsePowerUp = nullptr;
  if (powerUpButton) powerUpButton->OnClick = nullptr;
}

void PowerUpIcon::SetType(GameModel::PowerUpType value) {
  type = value;
  std::shared_ptr<Engine::Sprite> sprite;
  switch (value) {
    case GameModel::PowerUpType::SlowTime: sprite = SlowTimeSprite; break;
    case GameModel::PowerUpType::ClearWay: sprite = ClearWaySprite; break;
    case GameModel::PowerUpType::DoubleScore: sprite = DoubleScoreSprite; break;
    default: return;
  }
  if (iconImage) iconImage->sprite = sprite;
  if (bg) bg->sprite = sprite;
}

// Used both when the icon appears and as the start of the hide fade, so the background does not
// jump in colour when hiding begins.
Engine::Color PowerUpIcon::BgColor() const {
  return type == GameModel::PowerUpType::ClearWay ? whiteColor : bgBaseColor;
}

void PowerUpIcon::SetFill(float amount) {
  if (iconImage) iconImage->fillAmount = amount;
}

void PowerUpIcon::SetTappable(bool on) {
  if (powerUpButton) powerUpButton->SetEnabled(on);
}

void PowerUpIcon::Tapped() {
  // Switched off before the callback, so a second tap cannot use the same icon again.
  SetTappable(false);
  if (OnUsePowerUp) OnUsePowerUp(this);
}

void PowerUpIcon::AppearAnimation(Engine::Vector3 position, bool isFirst) {
  if (bg) {
    // The background stays hidden while the icon waits; UsePowerUp shows it, to be seen as the
    // picture's fill drains.
    bg->gameObject()->SetActive(false);
    bg->color = BgColor();
  }
  SetFill(1);
  transform()->SetLocalScale(initScale);
  transform()->SetLocalPosition(position);
  velocity = {};
  velocityScale = {};
  if (isFirst) {
    // The local origin is the ready slot. Only a first icon travels and grows; the others stay at
    // the given position and fade in to half alpha.
    targetPos = {0, 0, 0};
    SetTappable(true);
    StartCoroutine(Move(), "Move");
    StartCoroutine(Grow(), "Grow");
    StartCoroutine(FadeIcon(initColor, whiteColor), "Fade");
  } else {
    targetPos = position;
    SetTappable(false);
    StartCoroutine(FadeIcon(initColor, semiTransparentColor), "Fade");
  }
}

void PowerUpIcon::ShiftAnimation(Engine::Vector3 position, bool isFirst) {
  // Ends an unfinished appear motion or fade, which would otherwise write the same colour and
  // position as the new one. The fade then starts from the colour shown now, so there is no jump.
  StopAllCoroutines();
  const Engine::Color start = iconImage ? iconImage->color : whiteColor;
  if (isFirst) {
    targetPos = {0, 0, 0};
    StartCoroutine(Grow(), "Grow");
    SetTappable(true);
    StartCoroutine(FadeIcon(start, whiteColor), "Fade");
  } else {
    targetPos = position;
    SetTappable(false);
    StartCoroutine(FadeIcon(start, semiTransparentColor), "Fade");
  }
  StartCoroutine(Move(), "Move");
}

void PowerUpIcon::UsePowerUp() {
  if (bg) bg->gameObject()->SetActive(true);
}

void PowerUpIcon::StartHide() { StartCoroutine(Hide(), "Hide"); }

Engine::Routine PowerUpIcon::Move() {
  // SmoothDamp only nears its target, so the loop stops within 0.001 and the line after it sets
  // the exact position.
  while (Engine::Vector3::Distance(transform()->LocalPosition(), targetPos) > 0.001f) {
    transform()->SetLocalPosition(Engine::Vector3::SmoothDamp(
        transform()->LocalPosition(), targetPos, velocity, smoothTime, Engine::Time::DeltaTime()));
    co_await Engine::NextFrame();
  }
  transform()->SetLocalPosition(targetPos);
}

Engine::Routine PowerUpIcon::Grow() {
  // Compares x alone and with its sign, so an icon already at or above the target scale ends at
  // once.
  while (targetScale.x - transform()->LocalScale().x > 0.001f) {
    transform()->SetLocalScale(Engine::Vector3::SmoothDamp(transform()->LocalScale(), targetScale,
                                                           velocityScale, smoothScaleTime,
                                                           Engine::Time::DeltaTime()));
    co_await Engine::NextFrame();
  }
}

Engine::Routine PowerUpIcon::FadeIcon(Engine::Color from, Engine::Color to) {
  float t = 0;
  // With frames of 0.2 the blend is 0, 0.4 and 0.8; then t = 0.6 leaves the loop and the last line
  // sets the exact end colour.
  while (t < colorAnimationSpeed) {
    if (iconImage) iconImage->color = Blend(from, to, std::min(t / colorAnimationSpeed, 1.0f));
    co_await Engine::NextFrame();
    t += Engine::Time::DeltaTime();
  }
  if (iconImage) iconImage->color = to;
}

Engine::Routine PowerUpIcon::Hide() {
  // Empties the picture first, so only the background is left to fade.
  SetFill(0);
  const Engine::Color from = BgColor();
  float t = 0;
  while (t < colorAnimationSpeed) {
    if (bg) bg->color = Blend(from, initColor, std::min(t / colorAnimationSpeed, 1.0f));
    co_await Engine::NextFrame();
    t += Engine::Time::DeltaTime();
  }
  if (bg) bg->color = initColor;
  if (OnHide) OnHide();
}

}  // namespace Zorvan::GuitarGame::Game
