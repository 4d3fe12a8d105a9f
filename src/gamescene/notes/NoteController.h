// The view of one falling note (or chord part) on its lane: falls on its own visual clock,
// answers the lane's hit attempts, declares itself missed and hands itself back when finished.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Reflection.h"

namespace Engine {
class SpriteRenderer;
}

namespace Zorvan::GuitarGame::Game {

class Note;
class StringController;

class NoteController : public Engine::Component {
 public:
  using NoteControllerDelegate = std::function<void(NoteController*)>;

  // Path coordinates: notes appear at the top and are to be played at the hit line.
  static constexpr float PATH_TOP_Y = 10.0f;
  static constexpr float HIT_LINE_Y = -7.41f;
  static constexpr float FALL_DISTANCE = PATH_TOP_Y - HIT_LINE_Y;
  // The icon fades in over two thirds of a second.
  static constexpr float ICON_FADE_SPEED = 1.5f;
  static const Engine::Color clearColor;
  static const Engine::Color whiteColor;

  // Authored: the effect shown on the bonus note, and where it sits.
  Engine::Handle<Engine::GameObject> strikeBonusFxTemplate;
  Engine::Vector3 strikeBonusFxPos{0, 0.5f, 0};

  // Raised when the view is finished; the guitar takes it back.
  NoteControllerDelegate OnRemoveNote;

  void Reflect(Engine::Reflector& r) override;

  virtual void Init(Note& note, StringController& lane, float initTime);
  virtual void SetSortOrder(int order);
  virtual void UpdateNote(double currentTime, float deltaTime);
  // Asked by the lane on a press; `deltaTime` is EndTime minus the latest song clock.
  virtual bool Hit(double& deltaTime);
  virtual void HitForcePerfect();
  virtual void Move(float t);
  virtual void Hide();
  virtual void ResetNote();
  // Held by a finger now (a held note after its hit, until released).
  virtual bool IsHolding() const { return false; }
  virtual void OnNotePointerUp() {}
  virtual void OnNotePointerExit() {}
  virtual void NoteReachEndPath();
  virtual void RemoveNote();
  virtual void Dequeue();
  virtual void DequeueFromAll();

  Note* noteModel() const { return noteModel_; }
  StringController* stringController() const { return stringController_; }
  double CurrentTime() const { return currentTime; }
  float CurrentVisualTime() const { return currentVisualTime; }
  bool IsNoteHit() const { return isNoteHit; }
  bool IsNoteBroken() const { return isNoteBroken; }
  bool IsDequeue() const { return isDequeue; }
  bool IsDequeueFromAll() const { return isDequeueFromAll; }
  bool IsHide() const { return isHide; }
  Engine::Vector3 TargetPosition() const { return targetPosition; }
  Engine::SpriteRenderer* SpriteIcon() const { return spriteIcon; }
  Engine::GameObject* StrikeBonusFx() const { return strikeBonusFx.Get(); }
  // The pool slot the view was taken from.
  int poolSlot = 0;

 protected:
  void Awake() override;
  void OnDisable() override;
  void Update() override;

  void AnimateIconColor(Engine::Color target, float speed);
  void StopIconFade() { isIconFading = false; }
  void UpdateBonusLook();
  // Where the fall of length `span` seconds has got to on the visual clock.
  float FallProgress(float span) const;

  Note* noteModel_ = nullptr;
  StringController* stringController_ = nullptr;
  double currentTime = 0;
  float currentVisualTime = 0;
  bool isNoteHit = false;
  bool isNoteBroken = false;
  bool isDequeue = false;
  bool isDequeueFromAll = false;
  bool isHide = false;
  Engine::Vector3 startPos{0, PATH_TOP_Y, 0};
  Engine::Vector3 targetPosition{0, HIT_LINE_Y, 0};
  Engine::SpriteRenderer* spriteIcon = nullptr;
  Engine::Handle<Engine::GameObject> strikeBonusFx;

 private:
  // The icon fade runs in Update, so it stops while the view is inactive and costs no
  // allocation per note.
  bool isIconFading = false;
  float timeColor = 0;
  Engine::Color startColor;
  Engine::Color targetColor;
  float iconFadeSpeed = 0;
};

}  // namespace Zorvan::GuitarGame::Game
