// chart-dump: prints the chart the game builds from a MIDI file, as JSON Lines.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioSettings.h"
#include "game/Chord.h"
#include "game/GameModel.h"
#include "game/MidiController.h"

namespace {

using namespace Zorvan::GuitarGame::Game;

// Turns one MIDI file into text on stdout, one JSON object per chart entry. The options are parsed
// first, then written into engine and game statics, and only then does the controller build the
// chart from the file's bytes. Exit code 2 means bad arguments; 1 means the file could not be
// opened or loaded.
const char* USAGE =
    "usage: chart-dump [--rate R] [--threshold T] [--falling F] [--offset O] FILE.mid\n"
    "  --rate R       output sample rate the times are truncated at (default 48000)\n"
    "  --threshold T  seconds from which a note is a long note (default 0.8)\n"
    "  --falling F    seconds a note falls before it is played (default 1.3)\n"
    "  --offset O     seconds added to every chart time (default 0)\n";

// The shortest text that reads back to the same single-precision value.
std::string FloatText(float value) {
  // JSON has no literal for NaN or infinity.
  if (!std::isfinite(value)) return "null";
  std::array<char, 32> buffer;
  auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  // to_chars writes no terminating zero, so the end comes from result.ptr.
  return std::string(buffer.data(), result.ptr);
}

const char* TypeName(NoteType type) {
  switch (type) {
    case NoteType::SingleNote: return "SingleNote";
    case NoteType::ChordNote: return "ChordNote";
    case NoteType::LongNote: return "LongNote";
    case NoteType::JumpNoteStart: return "JumpNoteStart";
    case NoteType::JumpNoteEnd: return "JumpNoteEnd";
  }
  // Reached only by a value outside the enumerators above.
  return "Unknown";
}

// Returns the members without braces, so the caller can put an index before them or append a
// chord's parts.
std::string Fields(const Note& note) {
  return std::string("\"type\":\"") + TypeName(note.type) + "\",\"lane\":" +
         std::to_string(note.StringId()) + ",\"start\":" + FloatText(note.StartTime()) +
         ",\"end\":" + FloatText(note.EndTime()) + ",\"length\":" + FloatText(note.NoteLength());
}

// The whole text must be a number: for "48000x" parsing stops at the x, short of end, and the
// result is false. Empty text fails too.
template <class T>
bool ParseNumber(const char* text, T& value) {
  const char* end = text + std::strlen(text);
  auto result = std::from_chars(text, end, value);
  return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

int main(int argc, char** argv) {
  int rate = 48000;
  float threshold = 0.8f;
  float falling = 1.3f;
  float offset = 0.0f;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Keeps the option's own position, since reading its value advances i; the error message
    // prints the value only when i has moved.
    const int option = i;
    bool hasValue = i + 1 < argc;
    bool ok = true;
    if (arg == "--help" || arg == "-h") {
      std::fputs(USAGE, stdout);
      return 0;
    } else if (arg == "--rate") {
      // hasValue is tested first, so argv is not read past its last argument.
      ok = hasValue && ParseNumber(argv[++i], rate) && rate > 0;
    } else if (arg == "--threshold") {
      ok = hasValue && ParseNumber(argv[++i], threshold);
    } else if (arg == "--falling") {
      ok = hasValue && ParseNumber(argv[++i], falling);
    } else if (arg == "--offset") {
      ok = hasValue && ParseNumber(argv[++i], offset);
    } else if (!arg.starts_with("--") && path == nullptr) {
      path = argv[i];
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "chart-dump: bad argument: %s%s%s\n%s", argv[option],
                   i > option ? " " : "", i > option ? argv[i] : "", USAGE);
      return 2;
    }
  }
  if (path == nullptr) {
    std::fputs(USAGE, stderr);
    return 2;
  }

  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "chart-dump: cannot open %s\n", path);
    return 1;
  }
  // The extra parentheses keep this from being parsed as a function declaration. Stream buffer
  // iterators also keep whitespace bytes, which >> would skip.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());

  Engine::AudioSettings::SetOutputSampleRate(rate);
  GameModel::FALLING_TIME_DOTS = falling;
  GameModel::NOTES_SWIFT = offset;
  MidiController controller;
  std::vector<std::unique_ptr<Note>> chart = controller.GetMidiDataFromBytes(bytes, threshold);
  if (!controller.IsFileLoaded()) return 1;

  std::string out;
  for (const auto& entry : chart) {
    out += "{\"index\":" + std::to_string(entry->Index()) + "," + Fields(*entry);
    // The cast gives null for anything but a chord, so other entries have no "parts" key.
    if (const auto* chord = dynamic_cast<const Chord*>(entry.get())) {
      out += ",\"parts\":[";
      for (size_t i = 0; i < chord->notesList.size(); ++i) {
        // A comma precedes every part but the first; parts carry no index.
        out += (i ? ",{" : "{") + Fields(*chord->notesList[i]) + "}";
      }
      out += "]";
    }
    out += "}\n";
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
