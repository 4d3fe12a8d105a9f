// One string lane: its notes in spawn order, the touches on it turned into hit attempts on the
// oldest playable note, and its electric effects.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/EventHandlers.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Reflection.h"
#include "engine/Sprite.h"

namespace Zorvan::GuitarGame::Game {

class HitPanelButton;
class NoteController;

class StringController : public Engine::Component,
                         public Engine::IPointerDownHandler,
                         public Engine::IPointerUpHandler,
                         public Engine::IPointerEnterHandler,
                         public Engine::IPointerExitHandler {
 public:
  using StringDelegate = std::function<void()>;
  using StringIntDelegate = std::function<void(int)>;
  using StringDoubleDelegate = std::function<void(double)>;

  static constexpr int MIN_NOTE_SORT_ORDER = 10;
  static constexpr int MAX_NOTE_SORT_ORDER = 1000;
  // The saved effects setting, copied when a lane is created; gates the shot effect.
  static inline bool isFXOn = true;

  // Authored.
  std::shared_ptr<Engine::Sprite> strikeBonusNoteSprite;
  Engine::Handle<Engine::GameObject> stripes;
  Engine::Handle<Engine::GameObject> hitForceFXTemplate;
  Engine::Handle<HitPanelButton> btnView;

  void Reflect(Engine::Reflector& r) override;

  void Init(int id, StringDoubleDelegate onHit, StringDelegate onSlideScore,
            StringDelegate onTouchMiss, StringIntDelegate onNoteMiss,
            std::shared_ptr<Engine::Sprite> sprite);
  float Width() const;
  int StringId() const { return stringId; }
  const std::shared_ptr<Engine::Sprite>& NoteSprite() const { return noteSprite; }
  void SetActiveStripes(bool value);
  void HitAllVisibleNotes();
  void ClearNotes();
  void ClearFX();
  void PlayShotFXAnimation();

  // --- Called by the lane's note views ---
  void AddNoteToQueue(NoteController* note);
  // The view leaves the tappable queue / the unfinished queue.
  void DequeueNote(NoteController* note);
  void DequeueNoteFromAll(NoteController* note);
  // Index of the head of the tappable queue; -1 when it is empty.
  int GetCurrentNoteIndex() const;
  void HitNote(NoteController* view, double hitDeltaTime);
  void MissNoteWithIndex(int index);
  void AddSlideScore();

  // --- Pointer notifications (the lane's "Button" box is its touch area) ---
  void OnPointerDown(Engine::PointerEventData& data) override;
  void OnPointerUp(Engine::PointerEventData& data) override;
  void OnPointerEnter(Engine::PointerEventData& data) override;
  void OnPointerExit(Engine::PointerEventData& data) override;
  void PointerDown();
  void PointerUp();
  void PointerEnter();
  void PointerExit();

  bool IsBtnDown() const { return isBtnDown; }
  double HitDeltaTime() const { return hitDeltaTime; }
  int CurrentNoteSortOrder() const { return currentNoteSortOrder; }
  const std::vector<NoteController*>& NoteQueue() const { return noteQueue; }
  const std::vector<NoteController*>& AllNoteQueue() const { return allNoteQueue; }
  Engine::Transform* Path() const { return path; }
  Engine::GameObject* Button() const { return button; }
  Engine::GameObject* ElectricityBolt() const { return electricityBolt; }
  Engine::GameObject* ElectricityBoltRed() const { return electricityBoltRed; }
  Engine::GameObject* ElectricityBoltLoop() const { return electricityBoltLoop; }
  Engine::GameObject* FXShot() const { return fxShot; }

  StringDoubleDelegate OnHit;
  StringDelegate OnSlideScore;
  StringDelegate OnTouchMiss;
  StringIntDelegate OnNoteMiss;

 protected:
  void Awake() override;

 private:
  void TouchMiss();
  void ReleaseOrLeave(bool left);
  static void Restart(Engine::GameObject* effect);
  static void SetActive(Engine::GameObject* effect, bool value);

  int stringId = 0;
  std::shared_ptr<Engine::Sprite> noteSprite;
  bool isBtnDown = false;
  // Spawn order. Short (a handful of notes per lane), so plain vectors that keep their room.
  std::vector<NoteController*> noteQueue;
  std::vector<NoteController*> allNoteQueue;
  double hitDeltaTime = 0;
  int currentNoteSortOrder = MAX_NOTE_SORT_ORDER;

  Engine::Transform* path = nullptr;
  Engine::GameObject* button = nullptr;
  Engine::GameObject* electricityBolt = nullptr;
  Engine::GameObject* electricityBoltRed = nullptr;
  Engine::GameObject* electricityBoltLoop = nullptr;
  Engine::GameObject* fxShot = nullptr;
};

}  // namespace Zorvan::GuitarGame::Game
