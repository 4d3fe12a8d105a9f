// The application-wide audio service: named sources routed into the mixer's groups, snapshots,
// exposed volume parameters, and a table of named sounds loaded and unloaded in groups.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioNames.h"
#include "audio/AudioSoundsGroup.h"
#include "engine/AudioMixer.h"
#include "engine/AudioMixerFile.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace Zorvan::Audio {

// A mixer group of the manager's mixer, by its name in the mixer file.
struct AudioMixerGroupContainer {
  std::string audioMixerGroup;
  AudioMixerGroupsNames audioMixerGroupName = AudioMixerGroupsNames::NONE;
  void Reflect(Engine::Reflector& r) {
    r.Field("audioMixerGroup", audioMixerGroup);
    r.Field("audioMixerGroupName", audioMixerGroupName);
  }
};

// One source to create when the manager starts.
struct AudioSourceContainer {
  AudioMixerGroupsNames audioMixerGroupName = AudioMixerGroupsNames::NONE;
  AudioSourceNames audioSourceName = AudioSourceNames::Music;
  void Reflect(Engine::Reflector& r) {
    r.Field("audioMixerGroupName", audioMixerGroupName);
    r.Field("audioSourceName", audioSourceName);
  }
};

// A snapshot of the manager's mixer, by its name in the mixer file.
struct SnapshotContainer {
  std::string snapshot;
  SnapshotsNames snapshotName = SnapshotsNames::DefaultString;
  void Reflect(Engine::Reflector& r) {
    r.Field("snapshot", snapshot);
    r.Field("snapshotName", snapshotName);
  }
};

class AudioManager : public Engine::Component {
 public:
  enum class AudioMixerParameters : std::int32_t { MusicVolume = 0, EffectVolume = 1, DrumsVolume = 2, MasterVolume = 3 };

  static constexpr const char* TEMPLATE_PATH = "Audio/AudioManager/AudioManager";
  static constexpr const char* GROUPS_PATH = "Audio/AudioSourceGroups/";

  // The live manager, made from the manager template when there is none; none (logged) when
  // the template cannot be loaded.
  static AudioManager* Instance();

  // --- Groups ---------------------------------------------------------------------------------
  void LoadAudioSourceGroup(AudioSoundsGroupNames groupName, bool isLoadAsync = false);
  void LoadAudioSourceGroup(const std::string& folderPath, AudioSoundsGroupNames groupName);
  void LoadSingleAudioSourceGroup(const std::string& audioClipPath, AudioSoundsGroupNames groupName);
  void UnloadAudioSourceGroup(AudioSoundsGroupNames groupName, bool triggerUnloadUnusedAssets = true);
  bool IsAudioSourceGroupLoaded(AudioSoundsGroupNames groupName) const;
  AudioSoundsGroup* GetAudioSoundsGroup(AudioSoundsGroupNames groupName) const;

  // --- Playback -------------------------------------------------------------------------------
  void PlayOneShot(SoundNames soundName, AudioSourceNames audioSourceName);
  void Play(SoundNames soundName, AudioSourceNames audioSourceName, float startTime = 0, float volume = 1);
  void PlayDelayed(SoundNames soundName, AudioSourceNames audioSourceName, float delay);
  void PlayScheduled(AudioSourceNames audioSourceName, double time);
  void PlayScheduled(AudioSourceNames audioSourceName, double time, SoundNames soundName);
  void SetScheduledStartTime(AudioSourceNames audioSourceName, double time);
  void SetScheduledEndTime(AudioSourceNames audioSourceName, double time);
  void Stop(AudioSourceNames audioSourceName);
  void StopAllAudioSources();
  void Pause(AudioSourceNames audioSourceName);
  void UnPause(AudioSourceNames audioSourceName);
  void SetPitch(AudioSourceNames audioSourceName, float pitch);
  void PauseAllSounds();
  void ResumeAllSounds();

  // --- Access and mixer control ---------------------------------------------------------------
  Engine::AudioSource* GetAudioSource(AudioSourceNames audioSourceName) const;
  std::shared_ptr<Engine::AudioClip> GetAudioClip(SoundNames soundName) const;
  // None for NONE, which means no group.
  Engine::AudioMixerGroup* GetAudioMixerGroup(AudioMixerGroupsNames audioMixerGroupName) const;
  Engine::AudioMixer* GetAudioMixer() const { return mixer; }
  Engine::AudioMixerSnapshot* GetAudioMixerSnapshot(SnapshotsNames snapshotName) const;
  // Values in decibels.
  bool AudioMixerSetParameter(AudioMixerParameters parameter, float value);
  bool AudioMixerClearParameter(AudioMixerParameters parameter);
  bool AudioMixerGetParameterValue(AudioMixerParameters parameter, float& value);
  void TransitionTo(SnapshotsNames snapshotName, float timeToReach);
  void TransitionToSnapshots(const std::vector<SnapshotsNames>& snapshots, const std::vector<float>& weights,
                             float timeToReach);
  void CreateAudioSource(AudioSourceNames audioSourceName, AudioMixerGroupsNames audioMixerGroupsName);
  void CreateAudioSources(const std::vector<AudioSourceNames>& audioSourceNames,
                          AudioMixerGroupsNames audioMixerGroupsName);

  // The sounds table as it stands: for inspection.
  const std::map<SoundNames, std::shared_ptr<Engine::AudioClip>>& SoundsTable() const { return soundsTable; }

  void Reflect(Engine::Reflector& r) override;

 protected:
  void Awake() override;

 private:
  Engine::AudioSource* FindSource(AudioSourceNames name) const;
  std::shared_ptr<Engine::AudioClip> FindSound(SoundNames name) const;
  bool WarnIfLoaded(AudioSoundsGroupNames groupName) const;
  void RegisterGroupFromTemplate(Engine::GameObject* prototype);
  AudioSoundsGroup* CreateGroupObject(AudioSoundsGroupNames groupName);
  void AddParsedClip(AudioSoundsGroup& group, const std::shared_ptr<Engine::AudioClip>& clip);
  void RegisterGroup(AudioSoundsGroupNames groupName, AudioSoundsGroup* group);
  void RebuildSoundsTable();
  Engine::Routine LoadGroupAsync(std::string path);
  Engine::Routine UnloadUnusedAssets();

  static Engine::Handle<AudioManager> instance;

  // Authored on the manager template.
  std::shared_ptr<Engine::AudioMixerFile> audioMixer;
  std::vector<AudioMixerGroupContainer> audioMixerGroupsList;
  std::vector<AudioSourceContainer> audioSourceConstructorsList;
  std::vector<SnapshotContainer> snapshotsList;

  Engine::AudioMixer* mixer = nullptr;
  std::map<AudioSourceNames, Engine::Handle<Engine::AudioSource>> audioSourcesTable;
  std::map<AudioSoundsGroupNames, Engine::Handle<AudioSoundsGroup>> soundsGroupsTable;
  // Load order of the groups, which decides who wins a shared sound name.
  std::vector<AudioSoundsGroupNames> loadOrder;
  std::map<SoundNames, std::shared_ptr<Engine::AudioClip>> soundsTable;
};

}  // namespace Zorvan::Audio

template <>
struct Engine::EnumNames<Zorvan::Audio::AudioManager::AudioMixerParameters> {
  static constexpr std::string_view names[] = {"MusicVolume", "EffectVolume", "DrumsVolume", "MasterVolume"};
};
