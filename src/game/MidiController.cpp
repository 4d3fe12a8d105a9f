// The chart builder's four passes: pair notes and time them, pick lanes and kinds, drop
// duplicates, group chords.
#include "game/MidiController.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/AudioSettings.h"
#include "engine/LimitedLog.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/Chord.h"
#include "game/ChordPartNote.h"
#include "game/GameModel.h"
#include "game/NoteLong.h"
#include "game/NoteSingle.h"

namespace Zorvan::GuitarGame::Game {
namespace {

// Turns the first track of a MIDI file into an ordered list of notes and chords. Both entry points
// store the long-note threshold, see that midiFile holds a file with converted times, then run
// BuildChart. Its passes share noteList: one fills it, one compacts it, and the grouping pass
// consumes it and hands back a new list. Duplicates have to go before grouping, since a note
// written twice would otherwise become a two-part chord.
std::string FloatText(float value) {
  std::array<char, 32> buffer;
  // to_chars writes no terminator, so the string is built from the range that ends at result.ptr.
  auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

void AddPart(Chord& chord, const Note& note) {
  switch (note.type) {
    case NoteType::LongNote:
      chord.AddNote(std::make_unique<ChordPartNoteLong>(chord, note));
      break;
    case NoteType::JumpNoteStart:
      chord.AddNote(std::make_unique<ChordPartNoteJumpStart>(chord, note));
      break;
    case NoteType::JumpNoteEnd:
      chord.AddNote(std::make_unique<ChordPartNoteJumpEnd>(chord, note));
      break;
    // SingleNote and ChordNote both land here and become a plain part.
    default:
      chord.AddNote(std::make_unique<ChordPartNote>(chord, note));
      break;
  }
}

}  // namespace

MidiController::MidiController() : outputSampleRate(Engine::AudioSettings::OutputSampleRate()) {}

std::vector<std::unique_ptr<Note>> MidiController::GetMidiData(const std::string& midiFilePath,
                                                               float threshold) {
  noteLongThreshold = threshold;
  // The path matters only while no file is held. A failed load leaves midiFile empty, so the next
  // call tries again.
  if (!midiFile) {
    auto bytes = Engine::Resources::LoadBytes(midiFilePath);
    if (!bytes || !LoadFile(*bytes)) {
      Engine::Log::Error("MIDI chart could not be read, playing without notes: " + midiFilePath);
      return {};
    }
  }
  return BuildChart();
}

std::vector<std::unique_ptr<Note>> MidiController::GetMidiDataFromBytes(
    std::span<const std::uint8_t> bytes, float threshold) {
  noteLongThreshold = threshold;
  if (!LoadFile(bytes)) return {};
  return BuildChart();
}

bool MidiController::LoadFile(std::span<const std::uint8_t> bytes) {
  midiFile = Engine::MidiFile::Parse(bytes);
  // A file whose times cannot be converted is discarded, so a held file always has the sample
  // times that InitNoteList reads.
  if (midiFile && !midiFile->ConvertTimes(outputSampleRate)) midiFile.reset();
  return midiFile.has_value();
}

std::vector<std::unique_ptr<Note>> MidiController::BuildChart() {
  InitNoteList();
  RemoveDuplicates();
  noteList = GetListWithChords(std::move(noteList));
  // Numbered last, because grouping shortens the list: five notes of which two form a chord get
  // indices 0 to 3. GameController relies on index + 1 being the next entry.
  for (std::size_t i = 0; i < noteList.size(); ++i) noteList[i]->SetIndex(static_cast<int>(i));
  return std::move(noteList);
}

// Lane 0 is a real lane, so unlisted keys stay playable; only -1 makes InitNoteList drop the note.
// Keys 50 and 60 share lane 2.
int MidiController::LaneForKey(int key) {
  switch (key) {
    case 49: return 1;
    case 50: return 2;
    case 51: return 3;
    case 55: return -1;
    case 59: return 4;
    case 60: return 2;
    default: return 0;  // 52-54, 56-58 and every key outside 49-60
  }
}

std::unique_ptr<Note> MidiController::GetNote(int key, float startTime, float endTime,
                                               float length) const {
  std::unique_ptr<Note> note;
  // A length equal to the threshold is already long. With a threshold of 0 even an unpaired
  // note-on of length 0 becomes a NoteLong.
  if (length >= noteLongThreshold) {
    note = std::make_unique<NoteLong>();
  } else {
    note = std::make_unique<NoteSingle>();
  }
  note->SetStringId(LaneForKey(key));
  note->SetStartTime(startTime);
  note->SetEndTime(endTime);
  note->SetNoteLength(length);
  return note;
}

void MidiController::InitNoteList() {
  noteList.clear();
  if (midiFile->Tracks().empty()) {
    Engine::Log::Warning("MIDI file has no tracks");
    return;
  }
  const std::vector<Engine::MidiEvent>& events = midiFile->Tracks().front().events;

  // Note-offs of each key, in track order: note-ons of one key take them first in, first out.
  std::array<std::vector<std::int64_t>, 128> offs;
  std::array<std::size_t, 128> nextOff{};
  for (const Engine::MidiEvent& event : events) {
    if (event.type == Engine::MidiEvent::Type::NoteOff) offs[event.data1].push_back(event.sample);
  }

  const int rate = outputSampleRate;
  // A damaged chart may repeat one fault a million times: a few lines and a count.
  Engine::LimitedLog unpaired(Engine::LogLevel::Warning, "Note-on without note-off");
  Engine::LimitedLog laneless(Engine::LogLevel::Error, "Note without lane dropped");
  for (const Engine::MidiEvent& event : events) {
    if (event.type != Engine::MidiEvent::Type::NoteOn) continue;
    if (noteList.size() == MAX_NOTES) {
      Engine::Log::Error("Chart has too many notes, truncated at " + std::to_string(MAX_NOTES));
      break;
    }
    float time = Engine::MidiFile::SecondsFromSamples(event.sample, rate);
    float length = 0.0f;
    // A reference, so the advance below is remembered for this key. Note-ons at samples 100 and
    // 150 with note-offs at 200 and 400 get lengths of 100 and 250 samples.
    std::size_t& next = nextOff[event.data1];
    if (next < offs[event.data1].size()) {
      length = Engine::MidiFile::SecondsFromSamples(offs[event.data1][next] - event.sample, rate);
      ++next;
    } else {
      // A tap rather than nothing: the author placed a note here.
      unpaired.Add([&] { return "Note-on without note-off at time: " + FloatText(time); });
    }
    float endTime = time + GameModel::NOTES_SWIFT;
    // Release and play times are a fixed distance apart, so comparing either one orders and spaces
    // notes alike.
    float startTime = endTime - GameModel::FALLING_TIME_DOTS;
    std::unique_ptr<Note> note = GetNote(event.data1, startTime, endTime, length);
    if (note->StringId() < 0) {
      // The guitar has no lane for it; a chart entry without one could not be played.
      laneless.Add([&] { return "Note without lane dropped at time: " + FloatText(time); });
      // The note-off was already taken above, so dropping this note does not shift the pairing of
      // later ones.
      continue;
    }
    noteList.push_back(std::move(note));
  }
}

void MidiController::RemoveDuplicates() {
  // Removing a note never changes the pairs below it, so marking and compacting once gives
  // the same list as removing while walking down.
  std::vector<bool> removed(noteList.size(), false);
  Engine::LimitedLog duplicated(Engine::LogLevel::Error, "Duplicated notes");
  // The test precedes the decrement: with three notes the body sees i = 2 and 1, and with none or
  // one it is skipped.
  for (std::size_t i = noteList.size(); i-- > 1;) {
    const Note& later = *noteList[i];
    const Note& earlier = *noteList[i - 1];
    // Only list neighbours are compared, even if the earlier one is itself marked. Three notes on
    // one lane 0.003 s apart shrink to the first, though the third lies 0.006 s from it.
    if (later.StringId() == earlier.StringId() &&
        std::fabs(later.StartTime() - earlier.StartTime()) <= DUPLICATE_DISTANCE) {
      removed[i] = true;
      duplicated.Add([&] { return "Duplicated notes at time: " + FloatText(later.StartTime()); });
    }
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < noteList.size(); ++i) {
    // kept never passes i, so no unread note is overwritten; the resize then cuts off the emptied
    // tail.
    if (!removed[i]) noteList[kept++] = std::move(noteList[i]);
  }
  noteList.resize(kept);
}

std::vector<std::unique_ptr<Note>> MidiController::GetListWithChords(
    std::vector<std::unique_ptr<Note>> notes) {
  std::vector<std::unique_ptr<Note>> result;
  result.reserve(notes.size());
  std::size_t i = 0;
  while (i < notes.size()) {
    const Note& candidate = *notes[i];
    std::unique_ptr<Chord> chord;
    std::size_t next = i + 1;
    // Every part is measured from the chord's first note, not from the previous part.
    while (next < notes.size() &&
           std::fabs(notes[next]->EndTime() - candidate.EndTime()) <= CHORD_QUANTIZATION) {
      // The chord is created only when a second note fits. With EndTimes 1.000, 1.015 and 1.030
      // the first two form a chord and the third starts a new entry.
      if (!chord) {
        chord = std::make_unique<Chord>();
        chord->SetStartTime(candidate.StartTime());
        chord->SetEndTime(candidate.EndTime());
        AddPart(*chord, candidate);
      }
      AddPart(*chord, *notes[next]);
      ++next;
    }
    if (chord) {
      if (next == notes.size()) Engine::Log::Warning("Last note is chord");
      result.push_back(std::move(chord));
    } else {
      result.push_back(std::move(notes[i]));
    }
    i = next;
  }
  return result;
}

}  // namespace Zorvan::GuitarGame::Game
