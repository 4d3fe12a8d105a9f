// The play field's root: lays the lanes out, turns released chart entries into note views on
// their lanes, advances the views with the song clock and forwards what the lanes report (hits,
// hold ticks, misses, completions, swipes) to the single handlers its owner assigns.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Reflection.h"
#include "engine/Sprite.h"

namespace Engine {
class BoxCollider2D;
}

namespace Zorvan::GuitarGame::UI {
class SwipeGesture;
}

namespace Zorvan::GuitarGame::Game {

class GameModel;
class Note;
class NoteController;
class NotesPool;
class StringController;

class GuitarController : public Engine::Component {
 public:
  using GuitarDelegate = std::function<void()>;
  using GuitarIntDelegate = std::function<void(int)>;
  using GuitarDoubleDelegate = std::function<void(double)>;

  // Lanes stand this high above the guitar's origin.
  static constexpr float LANE_Y = 3.0f;
  // Extra swipe width on big screens, and how far the neck reaches beyond the lanes.
  static constexpr float BIG_SCREEN_EXTRA_WIDTH = 6.0f;
  static constexpr float NECK_EXTRA_WIDTH = 1.0f;

  // Single handlers, assigned by the game controller; an empty one ignores the report.
  GuitarDoubleDelegate OnHit;
  GuitarDelegate OnAddSlideScore;
  GuitarIntDelegate OnNoteMissHit;
  GuitarDelegate OnTouchMissHit;
  GuitarIntDelegate OnStreak;
  GuitarDelegate OnSwipe;
  // The lane layout (and so Width) was computed.
  Engine::Event<> OnViewDidRefresh;

  // Authored: the lanes (lane index = StringId of its notes) and the note picture of each.
  std::vector<Engine::Handle<StringController>> stringViewsArray;
  std::vector<std::shared_ptr<Engine::Sprite>> noteSprites;

  void Reflect(Engine::Reflector& r) override;

  void SetGameModel(GameModel* model) { gameModel = model; }
  // One chart entry is due; `initTime` is the song clock at its release. A chord's parts get
  // one view each.
  void AddNote(Note& note, float initTime);
  // Once per frame while the song runs, with the song clock and the frame's game time.
  void UpdateNotes(double currentTime, float deltaTime);
  // Every view back to the pool, every lane emptied and its effects off.
  void ClearGuitar();
  // Every lane force-hits what could still be hit on it, each with an offset of 0.
  void HitAllVisibleNotes();
  void PlayShotFXAnimation();
  void SetActiveStripes(bool value);
  bool StripesActive() const { return stripesActive; }
  // Index of the next note still to be played, or -1.
  int GetNextNoteIndex() const;
  void RefreshView();
  float Width() const { return width; }

  // Live note views in spawn order (oldest first).
  const std::vector<NoteController*>& NoteControllerList() const { return noteControllerList; }
  const std::vector<NoteController*>& LiveNotes() const { return noteControllerList; }
  StringController* Lane(int index) const;
  int LaneCount() const { return static_cast<int>(stringViewsArray.size()); }
  NotesPool* NotePool() const { return notePool; }
  // Where lane `index`'s button appears on the screen through the main camera; none while the
  // guitar is not on screen. Keyboard play presses the lanes there.
  std::optional<Engine::Vector2> LaneScreenPoint(int index) const;

  // --- Called by the lanes, the views, the note models and the swipe recogniser ---
  void OnStringHit(double hitDeltaTime);
  void OnStringSlideScore();
  void OnStringTouchMiss();
  void OnStringNoteMiss(int noteIndex);
  void OnRemoveNote(NoteController* view);
  void OnNoteStreak(int noteIndex);
  void OnSwipeGuitar(int direction);
  UI::SwipeGesture* SwipeGestureOf() const { return swipeGesture; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void SpawnView(Note& note, float initTime);
  void BindKeyboardLanes();
  void UnbindKeyboardLanes();

  GameModel* gameModel = nullptr;
  NotesPool* notePool = nullptr;
  Engine::GameObject* background = nullptr;
  UI::SwipeGesture* swipeGesture = nullptr;
  Engine::BoxCollider2D* swipeArea = nullptr;
  std::vector<NoteController*> noteControllerList;
  float width = 0;
  bool stripesActive = true;
  bool keyboardBound = false;
  Engine::Subscription streakSubscription;
  Engine::Subscription swipeSubscription;
};

}  // namespace Zorvan::GuitarGame::Game
