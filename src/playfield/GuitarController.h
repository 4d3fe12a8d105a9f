// The play field's root: takes released chart entries, advances them with the song clock and
// reports hits, ticks, misses, completions and swipes to the single handlers its owner assigns.
// For now the entries are kept in a plain list, without lanes, views or touch input.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace Zorvan::GuitarGame::Game {

class GameModel;
class Note;

class GuitarController : public Engine::Component {
 public:
  using GuitarDelegate = std::function<void()>;
  using GuitarIntDelegate = std::function<void(int)>;
  using GuitarDoubleDelegate = std::function<void(double)>;

  // Single handlers, assigned by the game controller; an empty one ignores the report.
  GuitarDoubleDelegate OnHit;
  GuitarDelegate OnAddSlideScore;
  GuitarIntDelegate OnNoteMissHit;
  GuitarDelegate OnTouchMissHit;
  GuitarIntDelegate OnStreak;
  GuitarDelegate OnSwipe;
  // The lane layout (and so Width) was computed.
  Engine::Event<> OnViewDidRefresh;

  void SetGameModel(GameModel* model) { gameModel = model; }
  // One chart entry is due; `initTime` is the song clock at its release. A chord's parts are
  // taken one by one.
  void AddNote(Note& note, float initTime);
  // Once per frame while the song runs: entries past the hit line by the miss margin are
  // reported missed (a chord once) and dropped.
  void UpdateNotes(double currentTime, float deltaTime);
  void ClearGuitar();
  // Force-hits every entry that could still be hit, each with an offset of 0.
  void HitAllVisibleNotes();
  void PlayShotFXAnimation() {}
  void SetActiveStripes(bool value) { stripesActive = value; }
  bool StripesActive() const { return stripesActive; }
  // Index of the oldest entry still to be played, or -1.
  int GetNextNoteIndex() const;
  float Width() const { return width; }
  // Entries (chord parts one by one) released and not yet finished, oldest first.
  const std::vector<Note*>& LiveNotes() const { return liveNotes; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnNoteStreak(int noteIndex);

  GameModel* gameModel = nullptr;
  std::vector<Note*> liveNotes;
  double currentTime = 0;
  float width = 0;
  bool stripesActive = true;
  Engine::Subscription streakSubscription;
};

}  // namespace Zorvan::GuitarGame::Game
