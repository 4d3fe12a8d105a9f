// The sound pool's voices: a play takes a free one, or cuts the oldest sound short.
#include "engine/SoundPool.h"

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"

namespace Engine {

// Maps ids to loaded clips and plays them on a fixed set of voices. Play stamps each start with a
// rising number, so the smallest stamp marks the oldest sound. Voices hold clips of their own
// accord, so Unload clears them before erasing the entry.
int SoundPool::Load(const std::string& path) {
  auto clip = ResourceTraits<AudioClip>::Load(path);
  if (!clip) {
    Log::Error("Cannot load sound: " + path);
    return NO_SOUND;
  }
  const int id = nextId_++;
  sounds_[id] = std::move(clip);
  return id;
}

bool SoundPool::Play(int soundId, float volume) {
  auto it = sounds_.find(soundId);
  if (it == sounds_.end()) return false;
  int chosen = 0;
  for (int i = 0; i < VOICES; ++i) {
    if (!voices_[std::size_t(i)].IsPlaying()) {
      chosen = i;
      break;
    }
    // Matters only if no voice is idle: stamps 7, 4, 9 choose index 1.
    if (startedAt_[std::size_t(i)] < startedAt_[std::size_t(chosen)]) chosen = i;
  }
  AudioVoice& voice = voices_[std::size_t(chosen)];
  voice.SetClip(it->second);
  voice.SetVolume(volume);
  voice.Play();
  startedAt_[std::size_t(chosen)] = ++plays_;
  return true;
}

bool SoundPool::Unload(int soundId) {
  auto it = sounds_.find(soundId);
  if (it == sounds_.end()) return false;
  for (AudioVoice& voice : voices_) {
    // Matches by clip, so voices without one are passed over.
    if (voice.Clip() == it->second) {
      voice.Stop();
      voice.SetClip(nullptr);
    }
  }
  sounds_.erase(it);
  return true;
}

}  // namespace Engine
