// Fuzzes the MIDI reader and the chart builder, and checks what the game relies on in a chart.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "engine/AudioSettings.h"
#include "engine/Log.h"
#include "engine/MidiFile.h"
#include "game/Chord.h"
#include "game/GameModel.h"
#include "game/MidiController.h"

namespace {

using namespace Zorvan::GuitarGame::Game;

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckEntry(const Note& note, int index) {
  Require(note.Index() == index);
  Require(std::isfinite(note.StartTime()) && std::isfinite(note.EndTime()));
  Require(std::isfinite(note.NoteLength()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    Engine::Log::SetEcho(false);
    return true;
  }();
  (void)quiet;
  std::span<const std::uint8_t> bytes(data, size);

  // The reader on its own at another rate: times never go backwards within a track.
  if (auto file = Engine::MidiFile::Parse(bytes)) {
    Require(file->ConvertTimes(44100));
    for (const Engine::MidiTrack& track : file->Tracks()) {
      std::int64_t previous = 0;
      for (const Engine::MidiEvent& event : track.events) {
        Require(event.sample >= previous && event.sample <= Engine::MidiFile::MAX_SAMPLE);
        Require(file->Payload(event).size() == event.dataLength);
        previous = event.sample;
      }
    }
  }

  Engine::AudioSettings::SetOutputSampleRate(48000);
  GameModel::NOTES_SWIFT = 0.0f;
  GameModel::FALLING_TIME_DOTS = 1.3f;
  MidiController controller;
  std::vector<std::unique_ptr<Note>> chart = controller.GetMidiDataFromBytes(bytes, 0.8f);
  Require(chart.size() <= MidiController::MAX_NOTES);

  float previousEnd = -INFINITY;
  for (std::size_t i = 0; i < chart.size(); ++i) {
    Note& entry = *chart[i];
    int index = static_cast<int>(i);
    CheckEntry(entry, index);
    Require(entry.EndTime() >= previousEnd);
    previousEnd = entry.EndTime();
    if (auto* chord = dynamic_cast<Chord*>(&entry)) {
      Require(chord->notesList.size() >= 2);
      for (auto& part : chord->notesList) {
        CheckEntry(*part, index);
        Require(part->StringId() >= 0 && part->StringId() <= 4);
      }
      // Play state as the play field drives it: one miss, then a full set of hits.
      Require(chord->notesList.back()->ReachEndPath());
      Require(!chord->notesList.front()->ReachEndPath());
      chord->SetIsBonus(true);
      for (auto& part : chord->notesList) part->Hit();
      chord->Reset();
    } else {
      Require(entry.StringId() >= 0 && entry.StringId() <= 4);
      Require(entry.type == NoteType::SingleNote || entry.type == NoteType::LongNote);
    }
  }
  return 0;
}
