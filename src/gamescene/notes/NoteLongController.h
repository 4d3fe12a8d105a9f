// The view of a held note: a head that is hit like any note, then a tail that stays while the
// finger does, an electric effect along it, and a score tick every quarter second of the hold.
#pragma once

#include "engine/Math.h"
#include "gamescene/notes/NoteController.h"

namespace Engine {
class LineRenderer;
class ParticleSystem;
}  // namespace Engine

namespace Zorvan::GuitarGame::Game {

class NoteLong;

class NoteLongController : public NoteController {
 public:
  // Game time of the hold that earns one tick.
  static constexpr float SCORE_TICK_INTERVAL = 0.25f;
  // The tail fades out in about 0.18 s.
  static constexpr float PATH_FADE_SPEED = 5.5f;
  static constexpr float WIDE_TAIL = 4.0f;
  static constexpr float NARROW_TAIL = 2.0f;
  static constexpr float ELECTRIC_FX_WIDTH = 0.88f;

  void Init(Note& note, StringController& lane, float initTime) override;
  void UpdateNote(double currentTime, float deltaTime) override;
  void Move(float t) override;
  void HitForcePerfect() override;
  bool Hit(double& deltaTime) override;
  bool IsHolding() const override { return isNoteHit && !isNoteBroken; }
  void OnNotePointerUp() override;
  void OnNotePointerExit() override;
  void RemoveNote() override;

  virtual void SetActiveEffects(bool value);
  virtual void SetActivePath(bool value);
  virtual void HidePath();
  virtual void UpdateFX();

  void SetGradientColor(float alpha);
  void AnimateGradient(float from, float to, float speed);

  float TailHeight() const { return tmpLineSize.y; }
  // The part of the tail drawn: none of it above the top of the path, where the neck has
  // faded into the dark and notes come from.
  float VisibleTailHeight() const { return visibleTailHeight; }
  float TailOpacity() const { return tailOpacity; }
  float DistInSecond() const { return distInSecond; }
  bool IsPathHide() const { return isPathHide; }
  bool IsStartScoreTimer() const { return isStartScoreTimer; }
  float ScoreTimer() const { return scoreTimer; }
  Engine::LineRenderer* Line() const { return line; }
  Engine::GameObject* ElectricFX() const { return electricFX; }

 protected:
  void Awake() override;
  void Update() override;
  void EndHold();
  // Draws the tail (and spreads its effect) only up to the top of the path.
  void ClipTail();

  NoteLong* noteLongModel = nullptr;
  Engine::LineRenderer* line = nullptr;
  float baseLineHeight = 0;
  float baseTargetY = HIT_LINE_Y;
  float distInSecond = 0;
  Engine::Vector3 tmpLineSize;
  float visibleTailHeight = 0;
  Engine::GameObject* electricFX = nullptr;
  Engine::ParticleSystem* shape = nullptr;
  Engine::Vector3 tmpElectricFXBox{ELECTRIC_FX_WIDTH, 0, 0};
  Engine::Vector3 tmpElectricFXPos;
  float timeGradientColor = 0;
  bool isPathHide = false;
  bool isStartScoreTimer = false;
  float scoreTimer = 0;

 private:
  // The tail fade runs in Update, like the icon fade.
  bool isGradientFading = false;
  float gradientFrom = 0;
  float gradientTo = 0;
  float gradientSpeed = 0;
  float tailOpacity = 1;
};

// A held note whose tail leans towards the neighbouring lane, where its slide ends.
class NoteJumpStartController : public NoteLongController {
 public:
  // How far the tail's far end leans to the side.
  static constexpr float JUMP_OFFSET_X = 2.0f;
  void Init(Note& note, StringController& lane, float initTime) override;
};

// The end of a slide: hit by a finger that is on its lane in time, sliding or pressing.
class NoteJumpEndController : public NoteController {
 public:
  void UpdateNote(double currentTime, float deltaTime) override;
};

}  // namespace Zorvan::GuitarGame::Game
