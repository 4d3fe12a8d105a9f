// One earned power-up's icon: its picture, appear and shift motions, the fill that shows the time
// left, and the hide fade.
#pragma once

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "game/GameModel.h"
#include "gamescene/powerups/PowerUpButton.h"

namespace Zorvan::GuitarGame::Game {

// Represents one queued power-up for an owner that sets its type, places it with AppearAnimation
// or ShiftAnimation and drains it with SetFill. The icon answers through two callbacks:
// OnUsePowerUp on a tap and OnHide once its fade has ended. The image and button pointers are not
// owned; Awake looks them up, and they may stay null.
class PowerUpIcon : public Engine::Component {
 public:
  using PowerUpIconThisDelegate = std::function<void(PowerUpIcon*)>;
  using PowerUpIconDelegate = std::function<void()>;

  // A duration in spite of its name: a larger value makes the fades slower.
  static constexpr float colorAnimationSpeed = 0.5f;
  // Shared by all icons, unlike targetScale; Start lowers it on big screens.
  static inline Engine::Vector3 initScale{0.5f, 0.5f, 1};

  std::shared_ptr<Engine::Sprite> SlowTimeSprite;
  std::shared_ptr<Engine::Sprite> ClearWaySprite;
  std::shared_ptr<Engine::Sprite> DoubleScoreSprite;
  Engine::UI::Image* iconImage = nullptr;
  Engine::UI::Image* bg = nullptr;
  PowerUpButton* powerUpButton = nullptr;
  // Passes the icon itself, so the owner can compare it with the head of its queue.
  PowerUpIconThisDelegate OnUsePowerUp;
  PowerUpIconDelegate OnHide;

  Engine::Color whiteColor{1, 1, 1, 1};
  Engine::Color semiTransparentColor{1, 1, 1, 0.5f};
  Engine::Color bgBaseColor{1, 1, 1, 0.42f};
  // White with zero alpha, so fades to and from it change the alpha only.
  Engine::Color initColor{1, 1, 1, 0};
  Engine::Vector3 targetScale{1, 1, 1};
  float smoothTime = 0.2f;
  float smoothScaleTime = 0.2f;
  Engine::Vector3 targetPos;
  // SmoothDamp carries both velocities from frame to frame. AppearAnimation resets them;
  // ShiftAnimation keeps them.
  Engine::Vector3 velocity;
  Engine::Vector3 velocityScale;

  GameModel::PowerUpType Type() const { return type; }
  void SetType(GameModel::PowerUpType value);

  void AppearAnimation(Engine::Vector3 position, bool isFirst);
  void ShiftAnimation(Engine::Vector3 position, bool isFirst);
  void UsePowerUp();
  void StartHide();
  // Takes a share from 0 (empty) to 1 (full).
  void SetFill(float amount);
  // True while its tap target takes taps (the ready icon).
  bool IsTappable() const { return powerUpButton && powerUpButton->Enabled(); }

  void Reflect(Engine::Reflector& r) override {
    r.Field("SlowTimeSprite", SlowTimeSprite);
    r.Field("ClearWaySprite", ClearWaySprite);
    r.Field("DoubleScoreSprite", DoubleScoreSprite);
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Routine Move();
  Engine::Routine Grow();
  Engine::Routine FadeIcon(Engine::Color from, Engine::Color to);
  Engine::Routine Hide();
  Engine::Color BgColor() const;
  void SetTappable(bool on);
  void Tapped();

  GameModel::PowerUpType type = GameModel::PowerUpType::SlowTime;
};

}  // namespace Zorvan::GuitarGame::Game
