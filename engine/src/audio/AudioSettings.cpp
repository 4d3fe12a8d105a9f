// Output rate and audio clock as seen from the main thread.
#include "engine/AudioSettings.h"

namespace Engine {
namespace {
int outputSampleRate = 48000;
double (*dspTimeSource)() = nullptr;
}  // namespace

int AudioSettings::OutputSampleRate() { return outputSampleRate; }
void AudioSettings::SetOutputSampleRate(int rate) { outputSampleRate = rate; }
double AudioSettings::DspTime() { return dspTimeSource ? dspTimeSource() : 0.0; }
void AudioSettings::SetDspTimeSource(double (*source)()) { dspTimeSource = source; }

}  // namespace Engine
