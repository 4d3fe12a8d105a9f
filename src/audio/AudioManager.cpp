// The audio manager: its start-up from the manager template, the group loading that keeps the
// sounds table, playback by name and the mixer controls.
#include "audio/AudioManager.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/AudioListener.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace Zorvan::Audio {

// Plays sounds by name: one table maps source names to audio sources, another maps sound names to
// clips. Awake builds the sources from the template's lists, while the clips arrive in groups,
// loaded from a template, a folder or a single file, and each way ends in RegisterGroup, which
// rebuilds the sounds table. A playback call looks up the source and, where it needs one, the
// clip, and does nothing beyond logging when a name is missing. A group must therefore be loaded
// before its sounds are played. Mixer groups, snapshots and parameters are reached by name in the
// same way.
ENGINE_REGISTER_COMPONENT(AudioManager);

// Empties when the manager's object is destroyed, after which Instance() builds a new manager from
// the template.
Engine::Handle<AudioManager> AudioManager::instance;

namespace {

// Every clip in a resource folder and its subfolders, in path order; none when the path is not
// a folder inside the assets. Files that do not decode are left out (the decoder logs them).
std::optional<std::vector<std::shared_ptr<Engine::AudioClip>>> LoadAllClips(const std::string& folderPath) {
  namespace fs = std::filesystem;
  // The same rule as single resources: a path never leaves the assets folder.
  if (folderPath.find("..") != std::string::npos || folderPath.find('\\') != std::string::npos ||
      (!folderPath.empty() && folderPath.front() == '/')) {
    // No value means the path is refused or is not a folder; an empty list means a folder without
    // usable clips. The caller warns only about the former.
    return std::nullopt;
  }
  const fs::path folder = fs::path(Engine::Resources::Root()) / folderPath;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return std::nullopt;
  const auto& extensions = Engine::Resources::Extensions(Engine::ResourceKind::AudioClip);
  std::vector<fs::path> files;
  // The error-code forms keep an unreadable folder from throwing: the walk ends there and the
  // files found so far are kept.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string ext = it->path().extension().string();
    // Extensions are compared exactly, letter case included, so `.OGG` does not match an entry
    // `.ogg`.
    if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end()) files.push_back(it->path());
  }
  // Directory order is unspecified. Sorting makes the list the same on each machine, which matters
  // because the first of two clips with the same sound name wins in RebuildSoundsTable.
  std::sort(files.begin(), files.end());
  std::vector<std::shared_ptr<Engine::AudioClip>> clips;
  for (const fs::path& file : files) {
    if (auto clip = Engine::AudioClip::Open(file.string())) clips.push_back(std::move(clip));
  }
  return clips;
}

}  // namespace

// These lists are the template's configuration. Awake reads them to build the sources, so they
// have to be filled before it runs.
void AudioManager::Reflect(Engine::Reflector& r) {
  r.Field("audioMixer", audioMixer);
  r.Field("audioMixerGroupsList", audioMixerGroupsList);
  r.Field("audioSourceConstructorsList", audioSourceConstructorsList);
  r.Field("snapshotsList", snapshotsList);
}

// May return null, so callers must check. A failure is not remembered: the handle stays empty and
// the next call tries the template again.
AudioManager* AudioManager::Instance() {
  if (instance) return instance.Get();
  Engine::GameObject* prototype = Engine::LoadTemplate(TEMPLATE_PATH);
  if (!prototype) return nullptr;  // the loader has logged why
  Engine::GameObject* copy = Engine::Instantiate(prototype);
  AudioManager* manager = copy ? copy->GetComponent<AudioManager>() : nullptr;
  if (!manager) {
    Engine::Log::Error(std::string("The template ") + TEMPLATE_PATH + " has no AudioManager");
    if (copy) Engine::GameObject::Destroy(copy);
    return nullptr;
  }
  copy->SetName("AudioManager");
  // Set only after the copy is complete. Code reached while the template is being instantiated
  // must not call Instance(), which would find the handle empty and make a second manager.
  instance = manager;
  return manager;
}

void AudioManager::Awake() {
  Engine::GameObject::DontDestroyOnLoad(gameObject());
  // The order counts: CreateAudioSource looks up mixer groups through `mixer`, so it must be set
  // and configured before the loop, or the sources would get no output group.
  mixer = &Engine::AudioMixer::Current();
  if (audioMixer) audioMixer->Apply(*mixer);
  for (const AudioSourceContainer& entry : audioSourceConstructorsList) {
    CreateAudioSource(entry.audioSourceName, entry.audioMixerGroupName);
  }
}

// --- Groups -------------------------------------------------------------------------------------

bool AudioManager::WarnIfLoaded(AudioSoundsGroupNames groupName) const {
  if (!IsAudioSourceGroupLoaded(groupName)) return false;
  Engine::Log::Warning("AudioSourceGroup:" + MemberName(groupName) + " which you're trying to load is already loaded");
  return true;
}

void AudioManager::LoadAudioSourceGroup(AudioSoundsGroupNames groupName, bool isLoadAsync) {
  // A group counts as loaded from the moment it is registered, so it still reads as not loaded
  // while an asynchronous request waits.
  if (WarnIfLoaded(groupName)) return;
  // The enum member's name is part of the resource path, so renaming a member means renaming its
  // template file too.
  const std::string path = GROUPS_PATH + MemberName(groupName);
  if (isLoadAsync) {
    // Returns before anything is registered: the group's sounds cannot be played until the routine
    // has gone on in a later frame.
    StartCoroutine(LoadGroupAsync(path));
    return;
  }
  // Looking for the file first gives a missing template its own warning; one that exists but
  // cannot be read is left to the loader.
  if (Engine::Resources::FindFile(path, Engine::ResourceKind::Template).empty()) {
    Engine::Log::Warning("Resource: " + path + " not found.");
    return;
  }
  RegisterGroupFromTemplate(Engine::LoadTemplate(path));
}

// The request completes on the next frame; a template that is missing by then ends it.
Engine::Routine AudioManager::LoadGroupAsync(std::string path) {
  // `path` is taken by value so that it lives in the coroutine across this wait; a reference to
  // the caller's local string would dangle.
  co_await Engine::NextFrame();
  if (Engine::Resources::FindFile(path, Engine::ResourceKind::Template).empty()) {
    Engine::Log::Error("Resource: " + path + " not found.");
    co_return;
  }
  RegisterGroupFromTemplate(Engine::LoadTemplate(path));
}

void AudioManager::RegisterGroupFromTemplate(Engine::GameObject* prototype) {
  if (!prototype) return;  // unreadable: the loader has logged the file and element
  Engine::GameObject* copy = Engine::Instantiate(prototype);
  AudioSoundsGroup* group = copy ? copy->GetComponent<AudioSoundsGroup>() : nullptr;
  if (!group) {
    Engine::Log::Error("The group template " + (copy ? copy->name() : std::string("?")) + " has no AudioSoundsGroup");
    // A copy without the component is of no use as a group and would otherwise stay behind in the
    // scene.
    if (copy) Engine::GameObject::Destroy(copy);
    return;
  }
  // As a child of the manager, the group is kept with it across scene changes.
  copy->transform()->SetParent(transform(), false);
  // The name stored in the template is the one that counts.
  copy->SetName(MemberName(group->groupName));
  // If a template asked for as one group stores the name of another, the stored name is registered
  // and the requested one still counts as not loaded.
  RegisterGroup(group->groupName, group);
}

// Builds in code what a group template would supply. The object is not registered yet: callers
// first fill its sound list, because RegisterGroup copies that list into the sounds table.
AudioSoundsGroup* AudioManager::CreateGroupObject(AudioSoundsGroupNames groupName) {
  Engine::GameObject* object = Engine::GameObject::Create(MemberName(groupName));
  auto* group = object->AddComponent<AudioSoundsGroup>();
  group->groupName = groupName;
  object->transform()->SetParent(transform(), false);
  return group;
}

void AudioManager::AddParsedClip(AudioSoundsGroup& group, const std::shared_ptr<Engine::AudioClip>& clip) {
  // The clip's name must match a SoundNames member. One that does not is logged and left out, and
  // the remaining clips still load.
  if (auto name = ParseMemberName<SoundNames>(clip->Name())) {
    group.audioSourceList.emplace_back(clip, *name);
  } else {
    Engine::Log::Error("Incorrect sound name: " + clip->Name());
  }
}

void AudioManager::LoadAudioSourceGroup(const std::string& folderPath, AudioSoundsGroupNames groupName) {
  if (WarnIfLoaded(groupName)) return;
  auto clips = LoadAllClips(folderPath);
  if (!clips) {
    Engine::Log::Warning("Cannot load audioClips from path:" + folderPath);
    return;
  }
  // Made only once the folder has been read, so a bad path leaves no empty group object. A
  // readable folder without clips does register an empty group.
  AudioSoundsGroup* group = CreateGroupObject(groupName);
  for (const auto& clip : *clips) AddParsedClip(*group, clip);
  RegisterGroup(groupName, group);
}

void AudioManager::LoadSingleAudioSourceGroup(const std::string& audioClipPath, AudioSoundsGroupNames groupName) {
  Engine::Log::Info("LoadSingleAudioSourceGroup");
  if (WarnIfLoaded(groupName)) return;
  auto clip = Engine::ResourceTraits<Engine::AudioClip>::Load(audioClipPath);
  Engine::Log::Info("audioClip: " + (clip ? clip->Name() : std::string("null")));
  if (!clip) {
    Engine::Log::Warning("Cannot load audioClip from path:" + audioClipPath);
    return;
  }
  AudioSoundsGroup* group = CreateGroupObject(groupName);
  AddParsedClip(*group, clip);
  // Registered even if the clip's name was not recognised; the group then counts as loaded but
  // adds no sound.
  RegisterGroup(groupName, group);
}

void AudioManager::RegisterGroup(AudioSoundsGroupNames groupName, AudioSoundsGroup* group) {
  // A name enters the order once. Registering it again replaces the group but keeps its place, and
  // with it its priority for shared sound names.
  if (!soundsGroupsTable.count(groupName)) loadOrder.push_back(groupName);
  soundsGroupsTable[groupName] = group;
  RebuildSoundsTable();
}

// Rebuilding from scratch keeps the result dependent on the load order alone. It also restores
// names that an earlier unload removed although another group still carries them.
void AudioManager::RebuildSoundsTable() {
  soundsTable.clear();
  for (AudioSoundsGroupNames name : loadOrder) {
    AudioSoundsGroup* group = soundsGroupsTable[name].Get();
    // A group whose object was destroyed from outside adds no sounds, but its entry stays, so it
    // counts as loaded until it is unloaded.
    if (!group) continue;
    // emplace does not overwrite: if the first and second loaded groups both carry a sound, the
    // first one's clip is played.
    for (const Sound& sound : group->audioSourceList) soundsTable.emplace(sound.soundName, sound.audioClip);
  }
}

void AudioManager::UnloadAudioSourceGroup(AudioSoundsGroupNames groupName, bool triggerUnloadUnusedAssets) {
  auto it = soundsGroupsTable.find(groupName);
  if (it == soundsGroupsTable.end()) {
    Engine::Log::Warning("AudioSourceGroup witch you're trying to unload is not loaded");
    return;
  }
  if (AudioSoundsGroup* group = it->second.Get()) {
    // Destruction takes effect at the end of the frame, so the group's sound list can still be
    // read in the loop below.
    Engine::GameObject::Destroy(group->gameObject());
    // No rebuild: a name that another group also carries stays out until the next load.
    for (const Sound& sound : group->audioSourceList) soundsTable.erase(sound.soundName);
  }
  if (triggerUnloadUnusedAssets) StartCoroutine(UnloadUnusedAssets());
  // The table entry and the place in loadOrder must go together. If the name stayed in loadOrder,
  // the next rebuild would look it up with operator[] and insert an empty entry, making the group
  // count as loaded again.
  soundsGroupsTable.erase(it);
  loadOrder.erase(std::remove(loadOrder.begin(), loadOrder.end(), groupName), loadOrder.end());
}

// Clips are owned by whoever holds them; what is left to release is the mixer's hold on clips
// that no voice plays any more, once the group object is gone at the end of this frame.
Engine::Routine AudioManager::UnloadUnusedAssets() {
  // The group still holds its clips during this frame; collecting before it is gone would find
  // them in use.
  co_await Engine::NextFrame();
  if (mixer) mixer->CollectClips();
}

bool AudioManager::IsAudioSourceGroupLoaded(AudioSoundsGroupNames groupName) const {
  // Tests for the entry, not for a living object, so GetAudioSoundsGroup can return null for a
  // group reported as loaded here.
  return soundsGroupsTable.count(groupName) != 0;
}

AudioSoundsGroup* AudioManager::GetAudioSoundsGroup(AudioSoundsGroupNames groupName) const {
  auto it = soundsGroupsTable.find(groupName);
  if (it == soundsGroupsTable.end()) {
    Engine::Log::Warning("AudioSourceGroup:" + MemberName(groupName) + " which you're trying to access is not loaded");
    return nullptr;
  }
  return it->second.Get();
}

// --- Playback -----------------------------------------------------------------------------------

Engine::AudioSource* AudioManager::FindSource(AudioSourceNames name) const {
  // Both an unknown name and a destroyed source give null, but only the unknown name is logged;
  // callers test the result and skip their work.
  auto it = audioSourcesTable.find(name);
  if (it == audioSourcesTable.end()) {
    Engine::Log::Error("The given key was not present in the audioSourcesTable dictionary: " + MemberName(name));
    return nullptr;
  }
  return it->second.Get();  // none once its object is gone: the call then does nothing
}

std::shared_ptr<Engine::AudioClip> AudioManager::FindSound(SoundNames name) const {
  // Looks only at clips of registered groups, so an error here often means that the sound's group
  // has not been loaded or was unloaded.
  auto it = soundsTable.find(name);
  if (it == soundsTable.end()) {
    Engine::Log::Error("The given key was not present in the soundsTable dictionary: " + MemberName(name));
    return nullptr;
  }
  return it->second;
}

void AudioManager::PlayOneShot(SoundNames soundName, AudioSourceNames audioSourceName) {
  // The source is looked up first, so when both names are unknown only the source is logged.
  Engine::AudioSource* source = FindSource(audioSourceName);
  if (!source) return;
  // Sets no clip, position or volume on the source, unlike Play.
  if (auto clip = FindSound(soundName)) source->PlayOneShot(clip);
}

void AudioManager::Play(SoundNames soundName, AudioSourceNames audioSourceName, float startTime, float volume) {
  Engine::AudioSource* source = FindSource(audioSourceName);
  if (!source) return;
  auto clip = FindSound(soundName);
  if (!clip) return;
  // Stopped first so that the start position holds even when the same clip is playing.
  source->Stop();
  source->SetClip(clip);
  // The position is set after the clip because it refers to the clip now on the source.
  source->SetTime(startTime);
  // This volume stays on the source: PlayDelayed and PlayScheduled set none, so they sound at
  // whatever level was set last.
  source->SetVolume(volume);
  source->Play();
}

void AudioManager::PlayDelayed(SoundNames soundName, AudioSourceNames audioSourceName, float delay) {
  Engine::AudioSource* source = FindSource(audioSourceName);
  if (!source) return;
  auto clip = FindSound(soundName);
  if (!clip) return;
  // The source is not stopped first, and the clip is replaced at once, before the delay has
  // passed.
  source->SetClip(clip);
  source->PlayDelayed(delay);
}

void AudioManager::PlayScheduled(AudioSourceNames audioSourceName, double time) {
  // Uses the clip already on the source, so one must have been set by an earlier call; the
  // overload below sets it itself.
  if (Engine::AudioSource* source = FindSource(audioSourceName)) source->PlayScheduled(time);
}

void AudioManager::PlayScheduled(AudioSourceNames audioSourceName, double time, SoundNames soundName) {
  Engine::AudioSource* source = FindSource(audioSourceName);
  if (!source) return;
  auto clip = FindSound(soundName);
  if (!clip) return;
  source->SetClip(clip);
  source->PlayScheduled(time);
}

void AudioManager::SetScheduledStartTime(AudioSourceNames audioSourceName, double time) {
  if (Engine::AudioSource* source = FindSource(audioSourceName)) source->SetScheduledStartTime(time);
}

void AudioManager::SetScheduledEndTime(AudioSourceNames audioSourceName, double time) {
  if (Engine::AudioSource* source = FindSource(audioSourceName)) source->SetScheduledEndTime(time);
}

void AudioManager::Stop(AudioSourceNames audioSourceName) {
  if (Engine::AudioSource* source = FindSource(audioSourceName)) source->Stop();
}

void AudioManager::StopAllAudioSources() {
  // Covers only sources made by CreateAudioSource; those of AmbientMusic are not in this table and
  // play on. Sources that have been destroyed are skipped.
  for (auto& [name, source] : audioSourcesTable) {
    if (source) source->Stop();
  }
}

void AudioManager::Pause(AudioSourceNames audioSourceName) {
  if (Engine::AudioSource* source = FindSource(audioSourceName)) source->Pause();
}

void AudioManager::UnPause(AudioSourceNames audioSourceName) {
  if (Engine::AudioSource* source = FindSource(audioSourceName)) source->UnPause();
}

void AudioManager::SetPitch(AudioSourceNames audioSourceName, float pitch) {
  if (Engine::AudioSource* source = FindSource(audioSourceName)) source->SetPitch(pitch);
}

// Works on the listener as a whole instead of going through the table, so it is not limited to
// this manager's sources, and no per-source Pause is involved.
void AudioManager::PauseAllSounds() { Engine::AudioListener::SetPause(true); }
void AudioManager::ResumeAllSounds() { Engine::AudioListener::SetPause(false); }

// --- Access and mixer control -------------------------------------------------------------------

Engine::AudioSource* AudioManager::GetAudioSource(AudioSourceNames audioSourceName) const {
  return FindSource(audioSourceName);
}

std::shared_ptr<Engine::AudioClip> AudioManager::GetAudioClip(SoundNames soundName) const {
  // The same lookup as FindSound, but a missing clip is logged as a warning rather than an error.
  auto it = soundsTable.find(soundName);
  if (it == soundsTable.end()) {
    Engine::Log::Warning("Audio Clip not loaded");
    return nullptr;
  }
  return it->second;
}

Engine::AudioMixerGroup* AudioManager::GetAudioMixerGroup(AudioMixerGroupsNames audioMixerGroupName) const {
  // NONE is a valid choice meaning no group, so it returns null without a warning.
  if (audioMixerGroupName == AudioMixerGroupsNames::NONE || !mixer) return nullptr;
  for (const AudioMixerGroupContainer& entry : audioMixerGroupsList) {
    // The list translates the enum into the mixer's own name. The first matching entry decides,
    // and the result can still be null if the mixer has no such group.
    if (entry.audioMixerGroupName == audioMixerGroupName) return mixer->FindGroup(entry.audioMixerGroup);
  }
  Engine::Log::Warning("Audio mixer group not configured: " + MemberName(audioMixerGroupName));
  return nullptr;
}

Engine::AudioMixerSnapshot* AudioManager::GetAudioMixerSnapshot(SnapshotsNames snapshotName) const {
  if (!mixer) return nullptr;
  // Works like the group lookup, except that there is no NONE case: a snapshot without an entry
  // brings a warning.
  for (const SnapshotContainer& entry : snapshotsList) {
    if (entry.snapshotName == snapshotName) return mixer->FindSnapshot(entry.snapshot);
  }
  Engine::Log::Warning("Audio mixer snapshot not configured: " + MemberName(snapshotName));
  return nullptr;
}

bool AudioManager::AudioMixerSetParameter(AudioMixerParameters parameter, float value) {
  // The mixer knows the parameter by the enum member's spelling, so the two must be renamed
  // together. A missing mixer ends in the same warning as an unknown parameter.
  if (mixer && mixer->SetFloat(MemberName(parameter), value)) return true;
  Engine::Log::Warning("Exposed parameter was not found or snapshots are currently being edited.");
  return false;
}

bool AudioManager::AudioMixerClearParameter(AudioMixerParameters parameter) {
  if (mixer && mixer->ClearFloat(MemberName(parameter))) return true;
  Engine::Log::Warning("Parameter was not found or could not be set.");
  return false;
}

bool AudioManager::AudioMixerGetParameterValue(AudioMixerParameters parameter, float& value) {
  // Without a mixer `value` is left as the caller set it, so the returned flag must be checked
  // before using it.
  if (mixer && mixer->GetFloat(MemberName(parameter), value)) return true;
  Engine::Log::Warning("Exposed parameter specified doesn't exist.");
  return false;
}

void AudioManager::TransitionTo(SnapshotsNames snapshotName, float timeToReach) {
  Engine::Log::Info("TransitionTo: " + MemberName(snapshotName));
  // An unconfigured snapshot has already been warned about by the lookup, and the current mix
  // stays as it is.
  if (Engine::AudioMixerSnapshot* snapshot = GetAudioMixerSnapshot(snapshotName)) snapshot->TransitionTo(timeToReach);
}

void AudioManager::TransitionToSnapshots(const std::vector<SnapshotsNames>& snapshots,
                                         const std::vector<float>& weights, float timeToReach) {
  if (!mixer) return;
  std::vector<Engine::AudioMixerSnapshot*> resolved;
  resolved.reserve(snapshots.size());
  // Missing snapshots go in as null instead of being skipped, so that positions still match
  // `weights`: for three names with the second missing, the third weight stays with the third
  // snapshot.
  for (SnapshotsNames name : snapshots) resolved.push_back(GetAudioMixerSnapshot(name));
  mixer->TransitionToSnapshots(resolved, weights, timeToReach);
}

void AudioManager::CreateAudioSource(AudioSourceNames audioSourceName, AudioMixerGroupsNames audioMixerGroupsName) {
  // The first source under a name is kept, with its mixer group; a second request creates no
  // component.
  if (audioSourcesTable.count(audioSourceName)) {
    Engine::Log::Error("An item with the same key has already been added to the audioSourcesTable dictionary: " +
                       MemberName(audioSourceName));
    return;
  }
  auto* source = gameObject()->AddComponent<Engine::AudioSource>();
  // Keeps the source quiet until a playback method starts it.
  source->SetPlayOnEnable(false);
  // With NONE the output is not touched, so the source keeps its default routing.
  if (audioMixerGroupsName != AudioMixerGroupsNames::NONE) {
    source->SetOutputAudioMixerGroup(GetAudioMixerGroup(audioMixerGroupsName));
  }
  audioSourcesTable[audioSourceName] = source;
}

void AudioManager::CreateAudioSources(const std::vector<AudioSourceNames>& audioSourceNames,
                                      AudioMixerGroupsNames audioMixerGroupsName) {
  // Names are handled one by one: a duplicate is logged and passed over, and the rest are still
  // created.
  for (AudioSourceNames name : audioSourceNames) CreateAudioSource(name, audioMixerGroupsName);
}

}  // namespace Zorvan::Audio
