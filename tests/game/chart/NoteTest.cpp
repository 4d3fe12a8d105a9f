// Note records and chords: kinds, bonus flags, streaks per completed entry, one miss per chord.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/Chord.h"
#include "game/ChordPartNote.h"
#include "game/NoteJumpEnd.h"
#include "game/NoteJumpStart.h"
#include "game/NoteLong.h"
#include "game/NoteSingle.h"

namespace {

using namespace Zorvan::GuitarGame::Game;

// Records every OnStreak raised while it lives.
class StreakRecorder {
 public:
  // OnStreak is shared by all notes, and the callback holds this recorder's address, so the
  // destructor must unsubscribe. The list is declared before the subscription and therefore exists
  // by the time a callback can arrive.
  StreakRecorder() : subscription(Note::OnStreak.Add([this](int index) { raised.push_back(index); })) {}
  ~StreakRecorder() { Note::OnStreak.Remove(subscription); }
  std::vector<int> raised;

 private:
  Engine::Subscription subscription;
};

// A chord of a single, a long and a jump-end part on lanes 1, 2, 3, numbered 7 afterwards as
// the chart builder does.
std::unique_ptr<Chord> MakeChord() {
  // The parts keep a reference to the chord, so it is created on the heap: returning the pointer
  // moves the ownership and leaves the chord at its address. The local notes end with this
  // function, which is why the parts must copy what they need.
  auto chord = std::make_unique<Chord>();
  chord->SetEndTime(2.0f);
  NoteSingle single;
  single.SetStringId(1);
  single.SetEndTime(2.0f);
  NoteLong longNote;
  longNote.SetStringId(2);
  longNote.SetEndTime(2.01f);
  longNote.SetNoteLength(1.5f);
  NoteJumpEnd jumpEnd;
  jumpEnd.SetStringId(3);
  chord->AddNote(std::make_unique<ChordPartNote>(*chord, single));
  chord->AddNote(std::make_unique<ChordPartNoteLong>(*chord, longNote));
  chord->AddNote(std::make_unique<ChordPartNoteJumpEnd>(*chord, jumpEnd));
  // The index comes last on purpose, so that a part that copied it while being added would report
  // a wrong number.
  chord->SetIndex(7);
  return chord;
}

TEST(Note, KindsCarryTheirTypes) {
  Chord chord;
  NoteSingle note;
  struct Case {
    std::unique_ptr<Note> note;
    NoteType type;
  };
  // The checks after the loop pick entries by position, 6 to 8 being the long, jump-start and
  // jump-end parts. A new case belongs at the end.
  std::vector<Case> cases;
  cases.push_back({std::make_unique<NoteSingle>(), NoteType::SingleNote});
  cases.push_back({std::make_unique<NoteLong>(), NoteType::LongNote});
  cases.push_back({std::make_unique<NoteJumpStart>(), NoteType::JumpNoteStart});
  cases.push_back({std::make_unique<NoteJumpEnd>(), NoteType::JumpNoteEnd});
  cases.push_back({std::make_unique<Chord>(), NoteType::ChordNote});
  cases.push_back({std::make_unique<ChordPartNote>(chord, note), NoteType::SingleNote});
  cases.push_back({std::make_unique<ChordPartNoteLong>(chord, note), NoteType::LongNote});
  cases.push_back({std::make_unique<ChordPartNoteJumpStart>(chord, note), NoteType::JumpNoteStart});
  cases.push_back({std::make_unique<ChordPartNoteJumpEnd>(chord, note), NoteType::JumpNoteEnd});
  for (const Case& c : cases) EXPECT_EQ(c.note->type, c.type);
  // Part kinds are the note kinds they stand for, so views that handle a kind handle its part.
  EXPECT_NE(dynamic_cast<NoteLong*>(cases[6].note.get()), nullptr);
  EXPECT_NE(dynamic_cast<NoteJumpStart*>(cases[7].note.get()), nullptr);
  // A jump-start part passes as a long note too, so code that tests for NoteLong also meets jump
  // starts.
  EXPECT_NE(dynamic_cast<NoteLong*>(cases[7].note.get()), nullptr);
  EXPECT_NE(dynamic_cast<NoteJumpEnd*>(cases[8].note.get()), nullptr);
}

// A note outside a chord keeps no memory of having been hit or missed: two hits raise two streaks,
// and each ReachEndPath call answers true, meaning the miss counts.
TEST(Note, HitRaisesTheStreakWithItsIndexAndMissesCount) {
  StreakRecorder streaks;
  NoteLong note;
  note.SetIndex(4);
  note.Hit();
  note.Hit();
  EXPECT_EQ(streaks.raised, (std::vector<int>{4, 4}));
  EXPECT_TRUE(note.ReachEndPath());
  EXPECT_TRUE(note.ReachEndPath());
  NoteSingle alone;
  // Clear removes every subscriber, the recorder's among them, so the next hit has nobody to tell.
  Note::OnStreak.Clear();
  alone.Hit();  // nobody listening: nothing happens
}

TEST(Note, BonusFlagNotifiesTheViewUntilReset) {
  NoteSingle note;
  int changes = 0;
  note.OnBonusChange = [&] { ++changes; };
  note.SetIsBonus(true);
  EXPECT_TRUE(note.IsBonus());
  note.SetIsBonus(true);
  // Setting the flag to the value it already has notifies again, so a view must cope with repeated
  // calls.
  EXPECT_EQ(changes, 2);
  note.Reset();
  EXPECT_FALSE(note.OnBonusChange);
  note.SetIsBonus(false);
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(note.IsBonus());
}

TEST(Chord, PartsCopyTheirNotesAndReportTheChordsIndex) {
  auto chord = MakeChord();
  ASSERT_EQ(chord->notesList.size(), 3u);
  const Note& longPart = *chord->notesList[1];
  EXPECT_EQ(longPart.type, NoteType::LongNote);
  EXPECT_EQ(longPart.StringId(), 2);
  EXPECT_FLOAT_EQ(longPart.EndTime(), 2.01f);
  EXPECT_FLOAT_EQ(longPart.NoteLength(), 1.5f);
  // MakeChord gives the single note no length, so 0 is simply the value copied.
  EXPECT_EQ(chord->notesList[0]->NoteLength(), 0.0f);
  for (const auto& part : chord->notesList) {
    // The chord was numbered after its parts were added.
    EXPECT_EQ(part->Index(), 7);
  }
  // The static cast is valid only for the first part, which MakeChord creates as a plain
  // ChordPartNote; the others are of different classes.
  EXPECT_EQ(static_cast<ChordPartNote&>(*chord->notesList[0]).parentChord, chord.get());
  // Sounds belong to the chord. Setting them through one part changes what the chord and the other
  // parts return.
  chord->notesList[2]->SetSounds({"pluck"});
  EXPECT_EQ(chord->Sounds(), (Note::SoundList{"pluck"}));
  EXPECT_EQ(chord->notesList[0]->Sounds(), (Note::SoundList{"pluck"}));
}

// The chord compares a hit count with its number of parts and raises the streak when they are
// equal. With three parts the third hit raises it, and a fourth makes the count 4 and raises
// nothing.
TEST(Chord, RaisesOneStreakWhenEveryPartIsHitInAnyOrder) {
  StreakRecorder streaks;
  auto chord = MakeChord();
  chord->notesList[2]->Hit();
  chord->notesList[0]->Hit();
  EXPECT_TRUE(streaks.raised.empty());
  chord->notesList[1]->Hit();
  EXPECT_EQ(streaks.raised, (std::vector<int>{7}));
  // Counting goes on past the parts: no second streak.
  chord->notesList[1]->Hit();
  EXPECT_EQ(streaks.raised.size(), 1u);

  // A part hit twice counts twice; Reset starts the count again.
  chord->Reset();
  streaks.raised.clear();
  // Three hits on the same part complete the chord, because it counts hits and does not note which
  // part they came from.
  chord->notesList[0]->Hit();
  chord->notesList[0]->Hit();
  EXPECT_TRUE(streaks.raised.empty());
  chord->notesList[0]->Hit();
  EXPECT_EQ(streaks.raised, (std::vector<int>{7}));
}

// The first part to pass sets isReachEndPath and answers true; the others see the flag and answer
// false. A chord thus costs one miss whatever the order, until Reset clears the flag for the next
// run.
TEST(Chord, OnlyTheFirstPartToPassUnplayedCountsTheMiss) {
  auto chord = MakeChord();
  EXPECT_TRUE(chord->notesList[1]->ReachEndPath());
  EXPECT_FALSE(chord->notesList[0]->ReachEndPath());
  EXPECT_FALSE(chord->notesList[2]->ReachEndPath());
  EXPECT_TRUE(chord->isReachEndPath);
  chord->Reset();
  EXPECT_FALSE(chord->isReachEndPath);
  EXPECT_TRUE(chord->notesList[2]->ReachEndPath());
}

TEST(Chord, BonusFlagGoesToEveryPartThenTheChord) {
  auto chord = MakeChord();
  std::vector<std::string> calls;
  for (size_t i = 0; i < chord->notesList.size(); ++i) {
    // The position is captured by value, since each callback runs after the loop variable is gone.
    chord->notesList[i]->OnBonusChange = [&calls, i] { calls.push_back("part" + std::to_string(i)); };
  }
  chord->OnBonusChange = [&] { calls.push_back("chord"); };
  chord->SetIsBonus(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"part0", "part1", "part2", "chord"}));
  EXPECT_TRUE(chord->IsBonus());
  EXPECT_TRUE(chord->notesList[1]->IsBonus());

  // Reset drops only the chord's own view callback; the parts' views reset their parts.
  chord->Reset();
  calls.clear();
  chord->SetIsBonus(false);
  // The chord's flag change still reaches the parts after Reset, and only its own callback stays
  // silent.
  EXPECT_EQ(calls, (std::vector<std::string>{"part0", "part1", "part2"}));
}

}  // namespace
