// A software synthesizer playing a soundfont, rendered in blocks on the thread that asks: ahead
// of the mixer into a stream, or all at once for an offline rendering.
#pragma once

#include <memory>
#include <string>

namespace Engine {

class AudioStream;

// Renders stereo. Sequencers bound to it (MidiSequencer) advance by the samples it renders,
// never by a timer, so the same input always gives the same samples.
class StreamSynthesizer {
 public:
  static constexpr const char* DEFAULT_SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  static constexpr int DEFAULT_BUFFER_SIZE = 512;
  static constexpr int DEFAULT_POLYPHONY = 256;

  // `bufferSize` frames per block (≤ 0: DEFAULT_BUFFER_SIZE); at most `polyphony` voices sound
  // at once. When the rate is out of the synthesizer's range or the soundfont cannot be read,
  // IsReady() is false and Error() says why; nothing is logged here.
  StreamSynthesizer(int sampleRate, int bufferSize, int polyphony, const std::string& soundfont = DEFAULT_SOUNDFONT);
  ~StreamSynthesizer();
  StreamSynthesizer(const StreamSynthesizer&) = delete;
  StreamSynthesizer& operator=(const StreamSynthesizer&) = delete;

  bool IsReady() const;
  const std::string& Error() const;
  int SampleRate() const { return sampleRate_; }
  int BufferSize() const { return bufferSize_; }

  // Renders `frames` interleaved stereo frames into `out`; false when not ready.
  bool Render(float* out, int frames);
  // Renders whole blocks into `stream` while it has room for one and `maxFrames` allows; the
  // frames written.
  int Fill(AudioStream& stream, int maxFrames);
  // Every note cut at once, controllers and programmes back to their defaults.
  void Reset();

 private:
  friend class MidiSequencer;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int sampleRate_;
  int bufferSize_;
};

}  // namespace Engine
