// The music of the menu and the map: random song previews one after another, and on the map the
// looping preview of the chosen level's song, cross-faded with it. It follows the progress
// record's menu-music setting.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "savedata/SaveGame.h"
#include "audio/AnimateASVolume.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace Zorvan::Audio {

// One persistent object "AmbientMusic", made by the first Instance() (the menu's or the map's
// start) and kept across scenes until the map destroys it when a song starts. A song's track
// is its preview, "Audio/Sample/" + its AudioFileName.
class AmbientMusic : public Engine::Component {
 public:
  // The live progress record (the catalogue and the music setting). It belongs to the layer
  // above, which hands it over through this; without one nothing plays and the music counts
  // as on.
  using ProgressSource = std::function<GuitarGame::SaveData::SaveGame*()>;

  static constexpr const char* SAMPLE_FOLDER = "Audio/Sample/";
  // A track that cannot be loaded is tried again after this much game time rather than every
  // frame.
  static constexpr double MISSING_TRACK_RETRY_SECONDS = 5;

  // The group of songsIds that the random choice uses; nothing changes it, so the picks come
  // from songs 1, 2 and 3.
  static inline int songGroupIndex = 0;
  std::vector<std::vector<int>> songsIds = {{1, 2, 3}, {4, 5, 6}};
  Engine::Handle<Engine::AudioSource> audioS;                  // background, plays once
  Engine::Handle<Engine::AudioSource> audioSourceSampleMusic;  // level preview, loops
  std::shared_ptr<Engine::AudioClip> musicAudio;
  std::shared_ptr<Engine::AudioClip> sampleAudio;
  Engine::Handle<AnimateASVolume> animateAmbientVolume;  // fades of audioS
  Engine::Handle<AnimateASVolume> animateMusicVolume;    // fades of the preview
  // The background's volume after a preview; the first track plays at full volume until then.
  float ambientVolume = 0.5f;

  static AmbientMusic* Instance();
  static void SetProgressSource(ProgressSource source) { progressSource = std::move(source); }

  // Keeps the track loaded unless `forceToChangeSong` (or none is loaded), else picks a random
  // song of the group (a repeat is possible), and in both cases plays the next random track
  // when this one ends. With the music off nothing is heard but the picks still move on.
  void PlayRandom(bool forceToChangeSong = false);
  // The level popup opened: the background fades out in 0.5 s, the level's preview loops at
  // full volume. A level whose preview cannot be loaded leaves the background as it is.
  void PlaySampleMusic(const GuitarGame::SaveData::Level& levelModel);
  // The popup closed: the preview fades out in 1 s and stops, the background comes back to
  // ambientVolume (started again when the music is on).
  void StopSampleMusic();
  // Makes `clip` the background track at ambientVolume and fades the preview out.
  void Play(std::shared_ptr<Engine::AudioClip> clip);
  // A song starts without an advert: no next track, both fade to silence in 0.3 s.
  void FadeMusic();
  // A song starts behind an advert: both stop now, and no next track starts behind it.
  void StopAllMusic();
  // Lets the clips go and removes the object; the next Instance() starts afresh.
  void DestroyAmbientObject();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static constexpr const char* NEXT_TRACK = "NextTrack";

  static GuitarGame::SaveData::SaveGame* Progress();
  static bool IsMenuMusicOn();
  std::shared_ptr<Engine::AudioClip> LoadTrack(int songId) const;
  Engine::Routine NextTrack(double delay);
  void FadeOutSample(float time);
  void OnMenuMusicSettingsChange();

  static inline Engine::Handle<AmbientMusic> instance;
  static inline ProgressSource progressSource;
  Engine::Subscription settingsSubscription;
};

}  // namespace Zorvan::Audio
