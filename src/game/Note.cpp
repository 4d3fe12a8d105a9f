// The base behaviour of chart entries.
#include "game/Note.h"

#include <utility>

namespace Zorvan::GuitarGame::Game {

// Gives chart entries their default reactions: a bonus change notifies the view, a hit raises
// OnStreak with the entry's index.
bool Note::IsBonus() const { return isBonus; }

void Note::SetIsBonus(bool value) {
  // Stored before the callback runs, so the view reads the new value.
  isBonus = value;
  if (OnBonusChange) OnBonusChange();
}

int Note::Index() const { return index; }
void Note::SetIndex(int value) { index = value; }

const Note::SoundList& Note::Sounds() const { return sounds; }
void Note::SetSounds(SoundList value) { sounds = std::move(value); }

void Note::Reset() { OnBonusChange = nullptr; }

void Note::Hit() { OnStreak.Invoke(Index()); }

bool Note::ReachEndPath() { return true; }

}  // namespace Zorvan::GuitarGame::Game
