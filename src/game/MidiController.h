// Builds a song's chart from its MIDI file: the ordered notes and chords the game plays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/MidiFile.h"
#include "game/Note.h"

namespace Zorvan::GuitarGame::Game {

class MidiController {
 public:
  // Notes whose EndTimes lie within this many seconds of a chord's first note join the chord.
  static constexpr float CHORD_QUANTIZATION = 0.02f;
  // Neighbours on one lane whose StartTimes are this close are one note written twice.
  static constexpr float DUPLICATE_DISTANCE = 0.004f;
  // Far beyond any real chart; bounds the memory a hostile file can make us use.
  static constexpr std::size_t MAX_NOTES = 200000;

  // Takes the output sample rate that every chart time is truncated to.
  MidiController();

  // The chart of a packaged MIDI resource (extensionless path). A missing or unreadable file
  // gives an empty chart, with logged errors, so that the song still plays and ends. The
  // file is loaded on the first call and kept; every call builds the chart afresh.
  std::vector<std::unique_ptr<Note>> GetMidiData(const std::string& midiFilePath,
                                                 float noteLongThreshold);
  // The same from the file's bytes (tests and tools); replaces any file loaded before.
  std::vector<std::unique_ptr<Note>> GetMidiDataFromBytes(std::span<const std::uint8_t> bytes,
                                                          float noteLongThreshold);

  // A single or long note for a MIDI key, on the key's lane (-1 for a key of no lane).
  std::unique_ptr<Note> GetNote(int key, float startTime, float endTime, float length) const;
  static int LaneForKey(int key);

  int SampleRate() const { return outputSampleRate; }
  // False until a file has been read as a Standard MIDI File.
  bool IsFileLoaded() const { return midiFile.has_value(); }
  float NoteLongThreshold() const { return noteLongThreshold; }

 private:
  bool LoadFile(std::span<const std::uint8_t> bytes);
  std::vector<std::unique_ptr<Note>> BuildChart();
  void InitNoteList();
  void RemoveDuplicates();
  std::vector<std::unique_ptr<Note>> GetListWithChords(std::vector<std::unique_ptr<Note>> notes);

  std::optional<Engine::MidiFile> midiFile;
  // All the synthesizer of a player would carry here: the rate chart times are computed at.
  int outputSampleRate;
  std::vector<std::unique_ptr<Note>> noteList;
  float noteLongThreshold = 0.8f;
};

}  // namespace Zorvan::GuitarGame::Game
