// Notes played together: one chart entry that is completed when every part note has been hit.
#pragma once

#include <memory>
#include <vector>

#include "game/Note.h"

namespace Zorvan::GuitarGame::Game {

class ChordPartNote;
class ChordPartNoteLong;
class ChordPartNoteJumpStart;
class ChordPartNoteJumpEnd;

class Chord : public Note {
 public:
  Chord() : Note(NoteType::ChordNote) {}

  // Parts in the order they were added; they carry the lanes (the chord's StringId is unused).
  std::vector<std::unique_ptr<Note>> notesList;
  // A part has already reported reaching the end unplayed: the chord's miss is counted once.
  bool isReachEndPath = false;

  void AddNote(std::unique_ptr<ChordPartNote> part);
  void AddNote(std::unique_ptr<ChordPartNoteLong> part);
  void AddNote(std::unique_ptr<ChordPartNoteJumpStart> part);
  void AddNote(std::unique_ptr<ChordPartNoteJumpEnd> part);

  void SetIsBonus(bool value) override;
  void Reset() override;
  void Hit() override;

 private:
  template <class Part>
  void Attach(std::unique_ptr<Part> part);
  void CountHit();

  int hitCounter = 0;
};

}  // namespace Zorvan::GuitarGame::Game
