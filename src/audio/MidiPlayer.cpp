// The MIDI player's file loading and its feeding of the synthesizer's stream, once per frame.
#include "audio/MidiPlayer.h"

#include <limits>

#include "engine/AudioSettings.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::Audio {

// Loads a MIDI file into a sequencer that drives the synthesizer, whose output is rendered into a
// stream the audio source plays. Awake builds the source, synthesizer and sequencer, Start loads
// the authored file, and Update tops the stream up each frame. A non-null stream is what marks the
// player as busy.
ENGINE_REGISTER_COMPONENT(MidiPlayer);

void MidiPlayer::Awake() {
  _source = GetComponent<Engine::AudioSource>();
  if (!_source) _source = gameObject()->AddComponent<Engine::AudioSource>();
  midiStreamSynthesizer = std::make_unique<Engine::StreamSynthesizer>(Engine::AudioSettings::OutputSampleRate(),
                                                                      BUFFER_SIZE, POLYPHONY);
  if (!midiStreamSynthesizer->IsReady()) {
    Engine::Log::Error("MIDI player has no synthesizer: " + midiStreamSynthesizer->Error());
  }
  midiSequencer = std::make_unique<Engine::MidiSequencer>(*midiStreamSynthesizer);
}

void MidiPlayer::Start() { LoadMidi(midiFilePath, ""); }

void MidiPlayer::Update() { Feed(); }

void MidiPlayer::OnEnable() {
  if (stream && _source) _source->PlayStream(stream);
}

void MidiPlayer::OnDisable() {
  // What is rendered stays in the stream: enabled again, the music goes on from there.
  if (stream && _source) _source->Stop();
}

// Falls back to the output rate until Awake has made the synthesizer.
int MidiPlayer::SampleRate() const {
  return midiStreamSynthesizer ? midiStreamSynthesizer->SampleRate() : Engine::AudioSettings::OutputSampleRate();
}

float MidiPlayer::GetTimeFromDeltaTime(int deltaTime) const {
  return Engine::MidiFile::SecondsFromSamples(deltaTime, SampleRate());
}

std::vector<Engine::MidiEvent> MidiPlayer::LoadMidi(const std::string& path, const std::string& /*songName*/) {
  Idle();
  midiFile.reset();
  // Both readers log what is wrong with the file; this says what became of the player.
  auto bytes = Engine::Resources::LoadBytes(path);
  std::optional<Engine::MidiFile> file;
  if (bytes) file = Engine::MidiFile::Parse(*bytes);
  if (!file || !file->ConvertTimes(SampleRate())) {
    Engine::Log::Error("MIDI file could not be loaded, the player stays idle: " + path);
    return {};
  }
  midiFile = std::move(file);
  std::vector<Engine::MidiEvent> events;
  if (!midiFile->Tracks().empty()) events = midiFile->Tracks().front().events;

  if (!midiSequencer || !midiSequencer->LoadMidi(*bytes)) {
    Engine::Log::Error("MIDI file could not be played, the player stays idle: " + path);
    // The events still go back to the caller here, although no stream exists and nothing will
    // sound.
    return events;
  }
  const int block = midiStreamSynthesizer->BufferSize();
  stream = std::make_shared<Engine::AudioStream>(static_cast<int>(LEAD_SECONDS * SampleRate()));
  // Rounds the tail up to whole synthesizer blocks: at 44100 Hz with blocks of 1024, 44100 frames
  // become 45056, which is 44 blocks.
  tailFrames = (static_cast<int>(TAIL_SECONDS * SampleRate()) + block - 1) / block * block;
  // Fills the stream before the source starts on it, so playback does not begin empty.
  Feed();
  if (_source && IsActiveAndEnabled()) _source->PlayStream(stream);
  return events;
}

// Moves through three stages: render while the sequencer plays, then render the tail, then wait
// for the mixer to drain the buffer before going idle. Going idle earlier would cut off sound
// already rendered.
void MidiPlayer::Feed() {
  if (!stream) return;
  if (midiSequencer->IsPlaying()) {
    midiStreamSynthesizer->Fill(*stream, std::numeric_limits<int>::max());
  } else if (tailFrames > 0) {
    // Subtracts what Fill reports, so the tail can spread over several frames.
    tailFrames -= midiStreamSynthesizer->Fill(*stream, tailFrames);
  } else if (stream->Buffered() == 0) {
    Idle();
  }
}

void MidiPlayer::Idle() {
  // A stream exists only after the sequencer has loaded a file, so passing this check also means
  // midiSequencer can be used.
  if (!stream) return;
  stream.reset();
  midiSequencer->Stop();
  if (_source) _source->Stop();
}

}  // namespace Zorvan::Audio
