// The bridge to the platform's low-latency sound player: sounds loaded by file name, played by
// that name or by a number of the caller's choosing.
#pragma once

#include <map>
#include <string>

namespace Zorvan::Audio {

class NativeAudioAndroid {
 public:
  // Loads the sound file `soundName` (a clip resource path) and records it under that name and
  // under `soundId`. A name or number already recorded logs a warning and loads nothing.
  void LoadSound(int soundId, const std::string& soundName);
  // Loads the file again, in place of the sound recorded under the name (which is unloaded),
  // and records the new sound under the name and under the caller's number of the old one.
  // Returns the player's new identifier; 0 when the file cannot be loaded, which forgets the
  // name and its number.
  int ReLoadSound(const std::string& soundName);
  // Unloads every sound and forgets every name and number.
  void UnLoadAllSounds();
  // A name or number that was never loaded logs a warning and plays nothing.
  void PlaySound(const std::string& soundName, float volume);
  void PlaySound(int soundID, float volume);

 private:
  void Forget(int nativeId);

  std::map<std::string, int> soundsDict;  // file name to the player's identifier
  std::map<int, int> soundsIdDict;        // caller's number to the player's identifier
};

}  // namespace Zorvan::Audio
