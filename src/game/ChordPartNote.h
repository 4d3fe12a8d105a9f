// The part notes of a chord, one kind per note kind: they speak for their chord.
#pragma once

#include <functional>

#include "game/Chord.h"
#include "game/Note.h"
#include "game/NoteJumpEnd.h"
#include "game/NoteJumpStart.h"
#include "game/NoteLong.h"

namespace Zorvan::GuitarGame::Game {

// What every part kind adds to the note kind it is made from.
template <class Base>
class ChordPart : public Base {
 public:
  using ChordPartDelegate = std::function<void()>;

  Chord* parentChord;
  // Installed by the chord: its hit counting.
  ChordPartDelegate OnHit;

  // Parts report the chord's chart position, which is assigned after they were added.
  int Index() const override { return parentChord ? parentChord->Index() : Base::Index(); }
  void SetIndex(int value) override { Base::SetIndex(value); }
  const Note::SoundList& Sounds() const override {
    return parentChord ? parentChord->Sounds() : Base::Sounds();
  }
  void SetSounds(Note::SoundList value) override {
    if (parentChord) {
      parentChord->SetSounds(std::move(value));
    } else {
      Base::SetSounds(std::move(value));
    }
  }
  // Only the chord raises the streak, once all of its parts are hit.
  void Hit() override {
    if (OnHit) OnHit();
  }
  // The first part to pass unplayed counts the chord's one miss.
  bool ReachEndPath() override {
    if (!parentChord) return Base::ReachEndPath();
    if (parentChord->isReachEndPath) return false;
    parentChord->isReachEndPath = true;
    return true;
  }

 protected:
  template <class... BaseArgs>
  ChordPart(Chord& parent, const Note& note, BaseArgs... baseArgs)
      : Base(baseArgs...), parentChord(&parent) {
    this->SetStringId(note.StringId());
    this->SetStartTime(note.StartTime());
    this->SetEndTime(note.EndTime());
  }
};

class ChordPartNote : public ChordPart<Note> {
 public:
  ChordPartNote(Chord& parent, const Note& note)
      : ChordPart(parent, note, NoteType::SingleNote) {}
};

class ChordPartNoteLong : public ChordPart<NoteLong> {
 public:
  ChordPartNoteLong(Chord& parent, const Note& note) : ChordPart(parent, note) {
    SetNoteLength(note.NoteLength());
  }
};

class ChordPartNoteJumpStart : public ChordPart<NoteJumpStart> {
 public:
  ChordPartNoteJumpStart(Chord& parent, const Note& note) : ChordPart(parent, note) {}
};

class ChordPartNoteJumpEnd : public ChordPart<NoteJumpEnd> {
 public:
  ChordPartNoteJumpEnd(Chord& parent, const Note& note) : ChordPart(parent, note) {}
};

}  // namespace Zorvan::GuitarGame::Game
