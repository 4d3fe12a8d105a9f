// Output rate, block size and audio clock as seen from the main thread.
#include "engine/AudioSettings.h"

#include "engine/AudioMixer.h"

namespace Engine {
namespace {
int outputSampleRate = 48000;
int blockSize = 512;
double (*dspTimeSource)() = nullptr;
}  // namespace

int AudioSettings::OutputSampleRate() { return outputSampleRate; }

void AudioSettings::SetOutputSampleRate(int rate) {
  if (rate <= 0) return;
  outputSampleRate = rate;
  if (AudioMixer::Current().FramesMixed() == 0) AudioMixer::Current().SetOutputRate(rate);
}

int AudioSettings::BlockSize() { return blockSize; }
void AudioSettings::SetBlockSize(int frames) {
  if (frames > 0) blockSize = frames;
}

double AudioSettings::DspTime() { return dspTimeSource ? dspTimeSource() : AudioMixer::Current().DspTime(); }
void AudioSettings::SetDspTimeSource(double (*source)()) { dspTimeSource = source; }

}  // namespace Engine
