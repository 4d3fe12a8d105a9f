// A headless play field (PlayfieldRig.h) with recorders on the guitar's six reports, and chart
// entries made in code.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MemoryStore.h"
#include "engine/Prefs.h"
#include "game/Chord.h"
#include "game/ChordPartNote.h"
#include "game/Note.h"
#include "game/NoteJumpEnd.h"
#include "game/NoteJumpStart.h"
#include "game/NoteLong.h"
#include "game/NoteSingle.h"
#include "gamescene/PlayfieldRig.h"
#include "gamescene/guitar/GuitarController.h"
#include "gamescene/guitar/StringController.h"
#include "gamescene/notes/NoteController.h"
#include "gamescene/notes/NoteLongController.h"
#include "gamescene/notes/NotesPool.h"
#include "support/Harness.h"

namespace PlayfieldTesting {

using namespace Zorvan::GuitarGame::Game;

// Seconds a note falls: Make sets the start time this much before the end time, so a note ending
// at 5.0 starts at 3.7.
inline constexpr float FALL = 1.3f;

// Loads the play field, steps it once and records what the guitar reports. Tests make notes with
// Single, Long or ChordOn, hand them over with Release, move the clock with Update and then read
// the recorders. OnSwipe has no recorder here; a test that needs it sets its own.
class PlayfieldFixture : public testing::Test {
 protected:
  explicit PlayfieldFixture(Engine::EngineConfig config = {}) : harness(config) {
    // Comes before the scene loads, so preferences used while loading or starting already go to
    // the memory store.
    Engine::Prefs::SetStore(&store);
    harness.LoadScene("<scene>" + PlayfieldScene() + "</scene>", "GameScene");
    harness.Step();  // starts: the guitar lays out its lanes
    guitar = Engine::FindObjectOfType<GuitarController>();
    pool = Engine::FindObjectOfType<NotesPool>();
    guitar->OnHit = [this](double d) { hits.push_back(d); };
    guitar->OnAddSlideScore = [this] { ++ticks; };
    guitar->OnNoteMissHit = [this](int index) { misses.push_back(index); };
    guitar->OnTouchMissHit = [this] { ++touchMisses; };
    guitar->OnStreak = [this](int index) { streaks.push_back(index); };
  }
  // The store is a member and dies after this body, so Prefs has to drop its pointer first.
  ~PlayfieldFixture() override { Engine::Prefs::SetStore(nullptr); }

  // The fixture owns the note through a heap pointer, so the returned reference stays valid when
  // the vector grows.
  template <class N>
  N& Make(int lane, float endTime, int index, float length = 0) {
    auto note = std::make_unique<N>();
    note->SetStringId(lane);
    note->SetEndTime(endTime);
    note->SetStartTime(endTime - FALL);
    note->SetNoteLength(length);
    note->SetIndex(index);
    N& ref = *note;
    notes.push_back(std::move(note));
    return ref;
  }
  NoteSingle& Single(int lane, float endTime, int index) {
    return Make<NoteSingle>(lane, endTime, index);
  }
  // Length comes before index here but after it in Make; both are numbers that convert silently,
  // so a swap would still compile.
  NoteLong& Long(int lane, float endTime, float length, int index) {
    return Make<NoteLong>(lane, endTime, index, length);
  }
  // A chord of single parts on the given lanes.
  Chord& ChordOn(std::vector<int> lanes, float endTime, int index) {
    // The chord itself sits on lane 0 whatever its parts' lanes are; the parts share its times and
    // so fall due together.
    Chord& chord = Make<Chord>(0, endTime, index);
    for (int lane : lanes) {
      NoteSingle shape;
      shape.SetStringId(lane);
      shape.SetEndTime(endTime);
      shape.SetStartTime(endTime - FALL);
      chord.AddNote(std::make_unique<ChordPartNote>(chord, shape));
    }
    return chord;
  }

  // Releases an entry as the game controller does, at the song clock `time`.
  void Release(Note& note, double time) { guitar->AddNote(note, static_cast<float>(time)); }
  void Update(double time, float dt = 1.0f / 60) { guitar->UpdateNotes(time, dt); }
  StringController& Lane(int i) { return *guitar->Lane(i); }
  NoteController* View(size_t i) { return guitar->NoteControllerList().at(i); }
  int ActiveViews() const {
    int n = 0;
    // The four slots hold plain notes, long notes, slide starts and slide ends, in the scene's
    // order.
    for (int slot = 0; slot < 4; ++slot) n += pool->SpawnedCount(slot);
    return n;
  }

  Support::Harness harness;
  Engine::MemoryStore store;
  GuitarController* guitar = nullptr;
  NotesPool* pool = nullptr;
  std::vector<std::unique_ptr<Note>> notes;
  std::vector<double> hits;
  std::vector<int> misses;
  std::vector<int> streaks;
  int ticks = 0;
  int touchMisses = 0;
};

}  // namespace PlayfieldTesting
