// The two maps in front of the sound pool, kept in step with what the pool holds.
#include "audio/NativeAudioAndroid.h"

#include <set>

#include "engine/Log.h"
#include "engine/SoundPool.h"

namespace Zorvan::Audio {

using Engine::SoundPool;

// Lets callers play pooled sounds by name or by their own number, each map leading to the pool's
// id. LoadSound fills both maps, ReLoadSound swaps an id in both, and UnLoadAllSounds empties
// them. Playing something absent from its map only logs a warning.
void NativeAudioAndroid::LoadSound(int soundId, const std::string& soundName) {
  // Checked before loading, so that a second load never leaves a sound nobody can unload.
  if (soundsDict.count(soundName)) {
    Engine::Log::Warning("Sound is already loaded: " + soundName);
    return;
  }
  if (soundsIdDict.count(soundId)) {
    Engine::Log::Warning("Sound number is already in use: " + std::to_string(soundId));
    return;
  }
  const int nativeId = SoundPool::Current().Load(soundName);
  // A failed load leaves both maps untouched, so the same name and number can be tried again.
  if (nativeId == SoundPool::NO_SOUND) return;
  soundsDict[soundName] = nativeId;
  soundsIdDict[soundId] = nativeId;
}

// Replaces the pool's copy and repoints its number: if a name and number 7 both hold id 3 and the
// new load gives 5, both end at 5. A name not loaded before gains an entry by name only, with no
// number.
int NativeAudioAndroid::ReLoadSound(const std::string& soundName) {
  SoundPool& pool = SoundPool::Current();
  auto it = soundsDict.find(soundName);
  const int old = it == soundsDict.end() ? SoundPool::NO_SOUND : it->second;
  if (old != SoundPool::NO_SOUND) pool.Unload(old);
  const int fresh = pool.Load(soundName);
  if (fresh == SoundPool::NO_SOUND) {
    // The old id is already unloaded, so its entries must go too, or a later play would use a dead
    // id.
    Forget(old);
    return fresh;
  }
  soundsDict[soundName] = fresh;
  for (auto& [number, nativeId] : soundsIdDict) {
    if (old != SoundPool::NO_SOUND && nativeId == old) nativeId = fresh;
  }
  return fresh;
}

void NativeAudioAndroid::UnLoadAllSounds() {
  // The same id usually sits in both maps; the set makes sure it is unloaded once.
  std::set<int> loaded;
  for (const auto& [name, nativeId] : soundsDict) loaded.insert(nativeId);
  for (const auto& [number, nativeId] : soundsIdDict) loaded.insert(nativeId);
  for (int nativeId : loaded) SoundPool::Current().Unload(nativeId);
  soundsDict.clear();
  soundsIdDict.clear();
}

void NativeAudioAndroid::PlaySound(const std::string& soundName, float volume) {
  auto it = soundsDict.find(soundName);
  if (it == soundsDict.end()) {
    Engine::Log::Warning("Sound is not loaded: " + soundName);
    return;
  }
  SoundPool::Current().Play(it->second, volume);
}

void NativeAudioAndroid::PlaySound(int soundID, float volume) {
  auto it = soundsIdDict.find(soundID);
  if (it == soundsIdDict.end()) {
    Engine::Log::Warning("Sound number is not loaded: " + std::to_string(soundID));
    return;
  }
  SoundPool::Current().Play(it->second, volume);
}

void NativeAudioAndroid::Forget(int nativeId) {
  std::erase_if(soundsDict, [&](const auto& entry) { return entry.second == nativeId; });
  std::erase_if(soundsIdDict, [&](const auto& entry) { return entry.second == nativeId; });
}

}  // namespace Zorvan::Audio
