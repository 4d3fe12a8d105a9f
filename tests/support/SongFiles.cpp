// Charts through the MIDI writer, tracks through the engine's clips.
#include "support/SongFiles.h"

#include <cmath>
#include <cstdint>
#include <filesystem>

#include "engine/AudioClip.h"
#include "support/MidiWriter.h"

namespace Support {

// Writes a song's files below a test's asset directory. WriteChart stores one MIDI track's bytes
// under three difficulty names, and WriteTone saves a mono clip filled with a single sample value.
void WriteChart(const TempDir& assets, const std::string& midiFileName,
                const std::vector<ChartNote>& notes) {
  // 1000 ticks to a quarter note of 1000000 microseconds make one tick a millisecond, so a note at
  // 1.25 s lands on tick 1250.
  TestSupport::MidiWriter writer(1000);
  TestSupport::MidiWriter::Track& track = writer.AddTrack().Tempo(0, 1000000);
  for (const ChartNote& n : notes) {
    track.Note(static_cast<std::uint32_t>(std::lround(n.seconds * 1000)),
               static_cast<std::uint32_t>(std::lround(n.length * 1000)), n.key);
  }
  const std::vector<std::uint8_t> bytes = writer.Bytes();
  const std::string text(bytes.begin(), bytes.end());
  for (const char* suffix : {" easy", " normal", " hard"})
    assets.Write("Audio/" + midiFileName + suffix + ".mid", text);
}

bool WriteTone(const TempDir& assets, const std::string& resource, double seconds, float level) {
  const std::filesystem::path file = assets.Path() / (resource + ".wav");
  std::filesystem::create_directories(file.parent_path());
  // Half a second gives 24000 frames; a fraction of a frame is cut off.
  const auto frames = static_cast<std::size_t>(seconds * 48000);
  auto clip = Engine::AudioClip::Create("tone", 1, 48000, std::vector<float>(frames, level));
  return clip->SaveWav(file.string());
}

}  // namespace Support
