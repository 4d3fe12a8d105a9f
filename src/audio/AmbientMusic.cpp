// Picking, playing, fading and changing the menu and map music.
#include "audio/AmbientMusic.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::Audio {

// Plays background tracks on one source and a level's looping preview on another, each with its
// own volume fader so that one can fade out while the other fades in. PlayRandom starts a track
// and leaves a NextTrack routine waiting for its end, which calls PlayRandom again; this chain
// runs on until something stops the routine. Opening a preview lowers the background without
// stopping it, and closing the preview brings it back. Songs and the on/off setting come from the
// progress record, which is asked for anew at each use.
ENGINE_REGISTER_COMPONENT(AmbientMusic);

using GuitarGame::SaveData::SaveGame;

AmbientMusic* AmbientMusic::Instance() {
  // Nothing is assigned here: Awake stores the new component in `instance`, and the return below
  // depends on that having happened.
  if (!instance) Engine::GameObject::Create("AmbientMusic")->AddComponent<AmbientMusic>();
  return instance.Get();
}

SaveGame* AmbientMusic::Progress() {
  return progressSource ? progressSource() : nullptr;
}

bool AmbientMusic::IsMenuMusicOn() {
  const SaveGame* record = Progress();
  return !record || record->IsMenuMusicOn();
}

void AmbientMusic::Awake() {
  // The first object keeps the role; a further copy does not take it over.
  if (!instance) instance = this;
  Engine::GameObject::DontDestroyOnLoad(gameObject());
  auto addSource = [this](bool loop) {
    auto* source = gameObject()->AddComponent<Engine::AudioSource>();
    // Sources must stay silent until a method here plays them, or they would ignore the menu-music
    // setting.
    source->SetPlayOnEnable(false);
    source->SetLoop(loop);
    return source;
  };
  audioS = addSource(false);
  audioSourceSampleMusic = addSource(true);
  animateAmbientVolume = gameObject()->AddComponent<AnimateASVolume>();
  animateMusicVolume = gameObject()->AddComponent<AnimateASVolume>();
}

void AmbientMusic::OnEnable() {
  settingsSubscription =
      SaveGame::OnMenuMusicSettingsChange.Add([this] { OnMenuMusicSettingsChange(); });
}

void AmbientMusic::OnDisable() {
  // The callback captures `this`, so it must not outlive the enabled component; OnEnable
  // subscribes again.
  SaveGame::OnMenuMusicSettingsChange.Remove(settingsSubscription);
}

void AmbientMusic::OnDestroy() {
  // The check matters when a successor already exists: an old object destroyed at the end of the
  // frame must not clear the handle of the new one.
  if (instance.Get() == this) instance = nullptr;
}

std::shared_ptr<Engine::AudioClip> AmbientMusic::LoadTrack(int songId) const {
  SaveGame* record = Progress();
  const GuitarGame::SaveData::Song* song = record ? record->GetSong(songId) : nullptr;
  if (!song || !song->AudioFileName) {
    Engine::Log::Warning("AmbientMusic: song " + std::to_string(songId) +
                         " is not in the catalogue");
    return nullptr;
  }
  const std::string path = SAMPLE_FOLDER + *song->AudioFileName;
  std::shared_ptr<Engine::AudioClip> clip = Engine::ResourceTraits<Engine::AudioClip>::Load(path);
  // An empty clip is refused like a missing one, as it would leave PlayRandom no playing time to
  // wait for.
  if (!clip || clip->Length() <= 0) {
    Engine::Log::Warning("AmbientMusic: no track " + path + " for song " + std::to_string(songId));
    return nullptr;
  }
  return clip;
}

void AmbientMusic::PlayRandom(bool forceToChangeSong) {
  // Drops the pending change first, so at most one NextTrack waits at a time.
  StopCoroutine(NEXT_TRACK);
  if (forceToChangeSong || !musicAudio) {
    if (songGroupIndex < 0 || songGroupIndex >= static_cast<int>(songsIds.size()))
      songGroupIndex = 0;
    const std::vector<int>* group =
        songsIds.empty() ? nullptr : &songsIds[std::size_t(songGroupIndex)];
    std::shared_ptr<Engine::AudioClip> track;
    if (group && !group->empty())
      track = LoadTrack(
          (*group)[std::size_t(Engine::Random::Range(0, static_cast<int>(group->size())))]);
    // On failure the previous clip and musicAudio stay as they are, and another random pick
    // follows after the retry time.
    if (!track) {
      StartCoroutine(NextTrack(MISSING_TRACK_RETRY_SECONDS), NEXT_TRACK);
      return;
    }
    musicAudio = std::move(track);
    audioS->SetClip(musicAudio);
    audioS->SetTime(0);
    if (IsMenuMusicOn()) audioS->Play();
  }
  // A 30 s track that has played 12 s gives a wait of 18 s. With no clip, or at its end, the
  // result is not positive and the retry time is used, which avoids choosing again every frame.
  const double left = audioS->Clip() ? audioS->Clip()->Length() - audioS->Time() : 0;
  StartCoroutine(NextTrack(left > 0 ? left : MISSING_TRACK_RETRY_SECONDS), NEXT_TRACK);
}

Engine::Routine AmbientMusic::NextTrack(double delay) {
  co_await Engine::WaitSeconds(delay);
  PlayRandom(true);
}

void AmbientMusic::PlaySampleMusic(const GuitarGame::SaveData::Level& levelModel) {
  Engine::Log::Warning("PlaySampleMusic");
  std::shared_ptr<Engine::AudioClip> preview = LoadTrack(levelModel.SongId);
  if (!preview) return;
  // A preview closed a moment ago may still be fading out, and the end of that fade stops the
  // source. Ending it here drops that call, which would otherwise silence the new preview.
  animateMusicVolume->StopAnimate();
  animateAmbientVolume->AnimateVolume(audioS, 0, 0.5f);
  // The source holds the clip it plays, so letting ours go frees it only once it is replaced.
  sampleAudio = std::move(preview);
  audioSourceSampleMusic->SetClip(sampleAudio);
  audioSourceSampleMusic->SetTime(0);
  audioSourceSampleMusic->SetVolume(1);
  audioSourceSampleMusic->Play();
}

void AmbientMusic::FadeOutSample(float time) {
  Engine::Handle<Engine::AudioSource> preview = audioSourceSampleMusic;
  // The callback holds a handle rather than a raw pointer, so it can tell whether the source still
  // exists when the fade ends.
  animateMusicVolume->AnimateVolume(preview, 0, time, [preview] {
    if (preview) preview->Stop();
  });
}

void AmbientMusic::StopSampleMusic() {
  FadeOutSample(1);
  animateAmbientVolume->AnimateVolume(audioS, ambientVolume, 1);
  if (IsMenuMusicOn() && !audioS->IsPlaying() && audioS->Clip()) audioS->Play();
}

void AmbientMusic::Play(std::shared_ptr<Engine::AudioClip> clip) {
  if (!clip) {
    Engine::Log::Warning("AmbientMusic: Play without a clip");
    return;
  }
  // The clip already on the source is not restarted; only its volume is set and the preview faded
  // out.
  if (clip != audioS->Clip()) {
    musicAudio = clip;
    audioS->SetClip(std::move(clip));
    if (IsMenuMusicOn()) audioS->Play();
  }
  audioS->SetVolume(ambientVolume);
  FadeOutSample(1);
}

void AmbientMusic::FadeMusic() {
  StopCoroutine(NEXT_TRACK);
  // These fades carry no end call, so both sources go on running at volume 0.
  animateAmbientVolume->AnimateVolume(audioS, 0, 0.3f);
  animateMusicVolume->AnimateVolume(audioSourceSampleMusic, 0, 0.3f);
}

void AmbientMusic::StopAllMusic() {
  StopCoroutine(NEXT_TRACK);
  // Fades are ended before the sources stop, so no later step changes a volume; each volume stays
  // where its fade had brought it.
  animateAmbientVolume->StopAnimate();
  animateMusicVolume->StopAnimate();
  audioS->Stop();
  audioSourceSampleMusic->Stop();
}

void AmbientMusic::DestroyAmbientObject() {
  sampleAudio.reset();
  musicAudio.reset();
  // Cleared at once rather than in OnDestroy, so an Instance() call before the object is really
  // gone makes a new one.
  if (instance.Get() == this) instance = nullptr;
  Engine::GameObject::Destroy(gameObject());
}

void AmbientMusic::OnMenuMusicSettingsChange() {
  // The event also comes when a stored record is read; a track already playing is not
  // restarted.
  if (!IsMenuMusicOn())
    audioS->Stop();
  else if (!audioS->IsPlaying() && audioS->Clip())
    audioS->Play();
}

}  // namespace Zorvan::Audio
