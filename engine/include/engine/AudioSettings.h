// The audio output's settings that game code reads: the output sample rate and the audio clock.
#pragma once

namespace Engine {

class AudioSettings {
 public:
  // Frames per second of the output device (48 000 unless configured otherwise). Setting it
  // changes the rate a device opens at, and the current mixer's rate while nothing renders.
  static int OutputSampleRate();
  static void SetOutputSampleRate(int rate);
  // Frames per mix block that a device is opened with (512 unless configured otherwise).
  static int BlockSize();
  static void SetBlockSize(int frames);

  // The audio clock in seconds: frames mixed by the device ÷ the output rate. It advances in
  // mix blocks and keeps running through the global audio pause.
  static double DspTime();
  // Replaces the current mixer's clock (for tests of code that only reads it); null restores it.
  static void SetDspTimeSource(double (*source)());
};

}  // namespace Engine
