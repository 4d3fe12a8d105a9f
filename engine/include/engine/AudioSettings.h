// The audio output's settings that game code reads: the output sample rate and the audio clock.
#pragma once

namespace Engine {

class AudioSettings {
 public:
  // Frames per second of the output device (48 000 unless configured otherwise).
  static int OutputSampleRate();
  static void SetOutputSampleRate(int rate);

  // The audio clock in seconds: frames mixed by the device ÷ the output rate. It advances in
  // mix blocks and keeps running through the global audio pause.
  static double DspTime();
  static void SetDspTimeSource(double (*source)());
};

}  // namespace Engine
