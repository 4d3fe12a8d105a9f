// Plays a MIDI file through the software synthesizer and its sequencer on the object's audio
// source, so that it pauses with the game and follows the source's volume and mixer group.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/AudioStream.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/MidiFile.h"
#include "engine/MidiSequencer.h"
#include "engine/Reflection.h"
#include "engine/StreamSynthesizer.h"

namespace Zorvan::Audio {

class MidiPlayer : public Engine::Component {
 public:
  // A MIDI note number in.
  using MidiPlayerDelegate = std::function<bool(int)>;

  // The easy chart of the first song.
  static constexpr const char* START_MIDI_FILE = "Audio/FirstLight easy";
  static constexpr int BUFFER_SIZE = -1;  // the synthesizer's default
  static constexpr int POLYPHONY = 40;
  // How far ahead of the mixer the synthesizer renders, on the main thread, so that the audio
  // thread only copies: a frame may take this long before the music runs dry.
  static constexpr double LEAD_SECONDS = 0.5;
  // Rendered after the file's last event (at least), so that its last notes ring out.
  static constexpr double TAIL_SECONDS = 1.0;

  Engine::AudioSource* Source() const { return _source.Get(); }

  // Parses the MIDI resource at `midiFilePath`, keeps it and plays it from its start, in place
  // of what played. Returns the events of its first track, timed in samples at the
  // synthesizer's rate. A missing or unreadable file logs an error, returns none and leaves the
  // player idle. `songName` is not used.
  std::vector<Engine::MidiEvent> LoadMidi(const std::string& midiFilePath, const std::string& songName);
  // Samples at the synthesizer's rate, in seconds.
  float GetTimeFromDeltaTime(int deltaTime) const;
  // A file is being played, or its last notes still ring out.
  bool IsPlaying() const { return stream != nullptr; }

  // Declared for note-on and note-off; nothing raises them.
  MidiPlayerDelegate onPlayNote;
  MidiPlayerDelegate onStopNote;

  // Authored: midiFilePath, the file played when the component starts.
  void Reflect(Engine::Reflector& r) override { r.Field("midiFilePath", midiFilePath); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int SampleRate() const;
  // Renders ahead while the file plays and for its tail; idle once the mixer has played it all.
  void Feed();
  void Idle();

  Engine::Handle<Engine::AudioSource> _source;
  std::optional<Engine::MidiFile> midiFile;
  std::unique_ptr<Engine::StreamSynthesizer> midiStreamSynthesizer;
  std::unique_ptr<Engine::MidiSequencer> midiSequencer;  // bound to the synthesizer above
  // Rendered and not yet mixed; none while idle.
  std::shared_ptr<Engine::AudioStream> stream;
  int tailFrames = 0;
  std::string midiFilePath = START_MIDI_FILE;
};

}  // namespace Zorvan::Audio
