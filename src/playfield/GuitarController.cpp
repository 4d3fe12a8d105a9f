// The list-based play field: release, miss by the song clock, clear way, streak forwarding.
#include "playfield/GuitarController.h"

#include "engine/TypeRegistry.h"
#include "game/Chord.h"
#include "game/GameModel.h"
#include "game/Note.h"

namespace Zorvan::GuitarGame::Game {

// Keeps released notes in one list, oldest first, and drops each when it is missed or force-hit.
// UpdateNotes must run to move the clock that HitAllVisibleNotes measures against.
ENGINE_REGISTER_COMPONENT(GuitarController);

void GuitarController::OnEnable() {
  streakSubscription = Note::OnStreak.Add([this](int index) { OnNoteStreak(index); });
}

// Note::OnStreak is shared by all notes and its handler holds this object, so it must go when the
// component is disabled.
void GuitarController::OnDisable() { Note::OnStreak.Remove(streakSubscription); }

void GuitarController::OnNoteStreak(int noteIndex) {
  if (OnStreak) OnStreak(noteIndex);
}

void GuitarController::AddNote(Note& note, float /*initTime*/) {
  if (note.type == NoteType::ChordNote) {
    // The list only borrows the parts; the chord keeps owning them.
    for (auto& part : static_cast<Chord&>(note).notesList) liveNotes.push_back(part.get());
    return;
  }
  liveNotes.push_back(&note);
}

void GuitarController::UpdateNotes(double time, float /*deltaTime*/) {
  currentTime = time;
  // Copied first: a handler may clear the guitar.
  const std::vector<Note*> live = liveNotes;
  for (Note* note : live) {
    // With a margin of 0.2, a note ending at 10.0 stays until the clock passes 10.2.
    if (static_cast<double>(note->EndTime()) + GameModel::MISS_MARGIN >= time) continue;
    std::erase(liveNotes, note);
    // Already removed here, so the handler sees the list without this note.
    if (note->ReachEndPath() && OnNoteMissHit) OnNoteMissHit(note->Index());
  }
}

void GuitarController::ClearGuitar() { liveNotes.clear(); }

void GuitarController::HitAllVisibleNotes() {
  const std::vector<Note*> live = liveNotes;
  for (Note* note : live) {
    // Notes ending too far ahead of the clock stay in the list.
    if (static_cast<double>(note->EndTime()) - currentTime > GameModel::TOO_EARLY_MARGIN) continue;
    std::erase(liveNotes, note);
    if (OnHit) OnHit(0.0);
    note->Hit();
  }
}

int GuitarController::GetNextNoteIndex() const {
  return liveNotes.empty() ? -1 : liveNotes.front()->Index();
}

}  // namespace Zorvan::GuitarGame::Game
