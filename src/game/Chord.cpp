// A chord's part bookkeeping: bonus flags, hit counting and its one streak per completion.
#include "game/Chord.h"

#include "game/ChordPartNote.h"

namespace Zorvan::GuitarGame::Game {

template <class Part>
void Chord::Attach(std::unique_ptr<Part> part) {
  part->OnHit = [this] { CountHit(); };
  part->SetIndex(Index());
  notesList.push_back(std::move(part));
}

void Chord::AddNote(std::unique_ptr<ChordPartNote> part) { Attach(std::move(part)); }
void Chord::AddNote(std::unique_ptr<ChordPartNoteLong> part) { Attach(std::move(part)); }
void Chord::AddNote(std::unique_ptr<ChordPartNoteJumpStart> part) { Attach(std::move(part)); }
void Chord::AddNote(std::unique_ptr<ChordPartNoteJumpEnd> part) { Attach(std::move(part)); }

void Chord::SetIsBonus(bool value) {
  for (auto& part : notesList) part->SetIsBonus(value);
  Note::SetIsBonus(value);
}

void Chord::Reset() {
  Note::Reset();
  hitCounter = 0;
  isReachEndPath = false;
}

void Chord::Hit() { Note::Hit(); }

// Parts may be hit in any order; a part hit twice counts twice.
void Chord::CountHit() {
  ++hitCounter;
  if (hitCounter == static_cast<int>(notesList.size())) Hit();
}

}  // namespace Zorvan::GuitarGame::Game
