// The manager's start-up from its template and the sound groups that fill its sounds table.
#include "AudioManagerFixture.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace Zorvan::Audio::Testing {
namespace {

using Engine::LogLevel;

// Starts the manager from its template, loads and unloads sound groups, and checks which names end
// up resolving to which clips. Tests write the group or clip files first, then ask Instance() for
// the manager, then load from a template, a folder or a single clip, and read back through the
// sounds table and the captured log. Clips hold different steady values, so Mark shows which file
// a name came from. A changed manager template has to be in place before Instance() builds the
// manager, since later calls return the same object. The last test needs no runtime and covers the
// enum names.
TEST_F(AudioManagerTest, InstanceIsBuiltFromTheTemplateAndSurvivesSceneChanges) {
  WriteGroup("GameGroup", "Audio/A", {{"Thunderrr", 0.1f}});
  AudioManager* manager = AudioManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(AudioManager::Instance(), manager);
  EXPECT_EQ(manager->gameObject()->name(), "AudioManager");
  ASSERT_NE(manager->GetAudioSource(AudioSourceNames::Music), nullptr);
  EXPECT_EQ(manager->GetAudioSource(AudioSourceNames::Music)->OutputAudioMixerGroup(),
            manager->GetAudioMixerGroup(AudioMixerGroupsNames::Music));
  EXPECT_EQ(manager->GetAudioSource(AudioSourceNames::Effects)->OutputAudioMixerGroup()->Name(), "Effects");
  EXPECT_FALSE(manager->GetAudioSource(AudioSourceNames::Music)->PlayOnEnable());
  // NONE has no group behind it and looks up as null, the same value an unrouted source reports as
  // its output group.
  EXPECT_EQ(manager->GetAudioMixerGroup(AudioMixerGroupsNames::NONE), nullptr);
  EXPECT_EQ(manager->GetAudioMixerSnapshot(SnapshotsNames::DefaultString)->Name(), "DefaultString");

  // Loaded before the scene change, so the checks after it cover the group and its clips as well
  // as the manager's own pointer.
  manager->LoadAudioSourceGroup(AudioSoundsGroupNames::GameGroup);

  h.LoadScene("<scene><object name=\"Other\"/></scene>", "Other");
  h.Step();
  EXPECT_EQ(AudioManager::Instance(), manager);
  ASSERT_NE(manager->GetAudioSoundsGroup(AudioSoundsGroupNames::GameGroup), nullptr);
  EXPECT_FLOAT_EQ(Mark(manager->GetAudioClip(SoundNames::Thunderrr)), 0.1f);
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "DontDestroyOnLoad"));
}

TEST_F(AudioManagerTest, InstanceAfterTheManagerWasDestroyedIsAFreshOne) {
  WriteGroup("GameGroup", "Audio/A", {{"Thunderrr", 0.1f}});
  AudioManager* first = AudioManager::Instance();
  first->LoadAudioSourceGroup(AudioSoundsGroupNames::GameGroup);
  ASSERT_TRUE(first->IsAudioSourceGroupLoaded(AudioSoundsGroupNames::GameGroup));
  Engine::GameObject::Destroy(first->gameObject());
  // The step comes between Destroy and the next Instance() call, so the manager's destruction has
  // gone through when a new one is asked for.
  h.Step();

  AudioManager* second = AudioManager::Instance();
  ASSERT_NE(second, nullptr);
  // Freshness is judged by the empty tables and not by comparing pointers, because a new object
  // may be placed at the address the old one had.
  EXPECT_FALSE(second->IsAudioSourceGroupLoaded(AudioSoundsGroupNames::GameGroup));
  EXPECT_TRUE(second->SoundsTable().empty());
  // Its mixer set-up finds the groups the first one built.
  EXPECT_NE(second->GetAudioMixerGroup(AudioMixerGroupsNames::Drums), nullptr);
  EXPECT_NE(second->GetAudioSource(AudioSourceNames::Effects), nullptr);
}

TEST_F(AudioManagerTest, NoneEntryBypassesTheGroupsAndOnlyListedSourcesExist) {
  // Replaces the fixture's template before the first Instance() call; the entry routes Music to
  // NONE and leaves Effects out.
  WriteManagerTemplate(
      "<item><audioMixerGroupName>NONE</audioMixerGroupName><audioSourceName>Music</audioSourceName></item>");
  AudioManager* manager = AudioManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetAudioSource(AudioSourceNames::Music)->OutputAudioMixerGroup(), nullptr);
  EXPECT_EQ(manager->GetAudioSource(AudioSourceNames::Effects), nullptr);
  // Logged by the lookup just above: an unlisted source gives null and an error and is not made on
  // demand.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "The given key was not present in the audioSourcesTable dictionary: Effects"));
}

TEST_F(AudioManagerTest, MissingManagerTemplateGivesNoInstance) {
  // SetUp unloaded the templates after writing this one, so no kept copy can stand in for the
  // removed file.
  std::filesystem::remove(h.Assets().File("Audio/AudioManager/AudioManager.template.xml"));
  EXPECT_EQ(AudioManager::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio/AudioManager/AudioManager"));
}

TEST_F(AudioManagerTest, EarlierLoadedGroupWinsASharedNameAndUnloadTakesTheNameOut) {
  WriteGroup("GameGroup", "Audio/A", {{"Thunderrr", 0.1f}, {"Wood", 0.2f}});
  WriteGroup("MetronomSoundGroup", "Audio/B", {{"Wood", 0.3f}, {"CowBell", 0.4f}});
  AudioManager* manager = AudioManager::Instance();

  // The loading order is the reverse of the order in which the files were written, so it is the
  // load that decides who owns Wood.
  manager->LoadAudioSourceGroup(AudioSoundsGroupNames::MetronomSoundGroup);
  manager->LoadAudioSourceGroup(AudioSoundsGroupNames::GameGroup);
  // Two groups of two sounds share Wood, which leaves three names.
  ASSERT_EQ(manager->SoundsTable().size(), 3u);
  EXPECT_FLOAT_EQ(Mark(manager->GetAudioClip(SoundNames::Wood)), 0.3f);  // loaded first
  EXPECT_FLOAT_EQ(Mark(manager->GetAudioClip(SoundNames::Thunderrr)), 0.1f);
  AudioSoundsGroup* game = manager->GetAudioSoundsGroup(AudioSoundsGroupNames::GameGroup);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->gameObject()->name(), "GameGroup");
  EXPECT_EQ(game->transform()->Parent(), manager->transform());

  // Unloading the loser still takes the shared name out: no rebuild until the next load.
  manager->UnloadAudioSourceGroup(AudioSoundsGroupNames::GameGroup);
  EXPECT_FALSE(manager->IsAudioSourceGroupLoaded(AudioSoundsGroupNames::GameGroup));
  EXPECT_EQ(manager->SoundsTable().count(SoundNames::Thunderrr), 0u);
  // MetronomSoundGroup is still loaded and still holds a Wood clip, yet the name is gone from the
  // table. CowBell, which GameGroup never had, is unaffected.
  EXPECT_EQ(manager->GetAudioClip(SoundNames::Wood), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio Clip not loaded"));
  EXPECT_FLOAT_EQ(Mark(manager->GetAudioClip(SoundNames::CowBell)), 0.4f);
  // The tables change within the unload call, but the group's object is only looked for after two
  // frames.
  h.Step(2);
  EXPECT_EQ(Engine::GameObject::Find("AudioManager/GameGroup"), nullptr);

  // The next load rebuilds the table, and the order of loading still decides.
  manager->LoadAudioSourceGroup(AudioSoundsGroupNames::GameGroup);
  // MetronomSoundGroup stayed loaded all along, so the reloaded GameGroup is now the later one and
  // its 0.2 loses to 0.3 again.
  EXPECT_FLOAT_EQ(Mark(manager->GetAudioClip(SoundNames::Wood)), 0.3f);
  EXPECT_FLOAT_EQ(Mark(manager->GetAudioClip(SoundNames::Thunderrr)), 0.1f);
}

TEST_F(AudioManagerTest, LoadingTwiceAndUnloadingNothingWarnAndChangeNothing) {
  WriteGroup("GameGroup", "Audio/A", {{"Thunderrr", 0.1f}});
  AudioManager* manager = AudioManager::Instance();
  manager->LoadAudioSourceGroup(AudioSoundsGroupNames::GameGroup);
  manager->LoadAudioSourceGroup(AudioSoundsGroupNames::GameGroup);
  // The folder holds a usable clip, so the refusal comes from the group name being taken. Template
  // and folder loads share that check, which makes two warnings in all.
  manager->LoadAudioSourceGroup("Audio/A", AudioSoundsGroupNames::GameGroup);
  EXPECT_EQ(log.Count(LogLevel::Warning, "AudioSourceGroup:GameGroup which you're trying to load is already loaded"), 2);
  // A refused load must not leave a second group object under the manager.
  EXPECT_EQ(manager->transform()->ChildCount(), 1);

  manager->UnloadAudioSourceGroup(AudioSoundsGroupNames::MetronomSoundGroup);
  // The text is matched as it is logged, spelling included, so rewording the message in the
  // manager means changing it here too.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSourceGroup witch you're trying to unload is not loaded"));
  EXPECT_EQ(manager->GetAudioSoundsGroup(AudioSoundsGroupNames::MetronomSoundGroup), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "AudioSourceGroup:MetronomSoundGroup which you're trying to access is not loaded"));
  EXPECT_EQ(manager->SoundsTable().size(), 1u);
}

TEST_F(AudioManagerTest, TemplateGroupIsRegisteredUnderItsOwnName) {
  // A template filed under one name but declaring another: the declared name counts.
  WriteGroup("MetronomSoundGroup", "Audio/B", {{"ClassMet", 0.5f}});
  const std::string declared = "Audio/AudioSourceGroups/MetronomSoundGroup.template.xml";
  // The request for GameGroup now finds a file whose content says MetronomSoundGroup. Registration
  // follows the content, so the name that was asked for stays unloaded.
  std::filesystem::rename(h.Assets().File(declared), h.Assets().File("Audio/AudioSourceGroups/GameGroup.template.xml"));
  AudioManager* manager = AudioManager::Instance();
  manager->LoadAudioSourceGroup(AudioSoundsGroupNames::GameGroup);
  EXPECT_TRUE(manager->IsAudioSourceGroupLoaded(AudioSoundsGroupNames::MetronomSoundGroup));
  EXPECT_FALSE(manager->IsAudioSourceGroupLoaded(AudioSoundsGroupNames::GameGroup));
  // WriteGroup puts the same text in the object name and in groupName, so this does not tell which
  // of the two the object is named after.
  EXPECT_NE(Engine::GameObject::Find("AudioManager/MetronomSoundGroup"), nullptr);
}

TEST_F(AudioManagerTest, MissingGroupTemplateLeavesTheGroupUnloaded) {
  AudioManager* manager = AudioManager::Instance();
  manager->LoadAudioSourceGroup(AudioSoundsGroupNames::GameGroup);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Resource: Audio/AudioSourceGroups/GameGroup not found."));
  // The asynchronous load reports the same text as an Error where the synchronous one gives a
  // Warning, and it gets two frames to do so.
  manager->LoadAudioSourceGroup(AudioSoundsGroupNames::GameGroup, true);
  h.Step(2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Resource: Audio/AudioSourceGroups/GameGroup not found."));
  EXPECT_FALSE(manager->IsAudioSourceGroupLoaded(AudioSoundsGroupNames::GameGroup));
  EXPECT_EQ(manager->transform()->ChildCount(), 0);
}

TEST_F(AudioManagerTest, AsynchronousLoadCompletesInALaterFrame) {
  WriteGroup("GameGroup", "Audio/A", {{"NeonTerror", 0.25f}});
  AudioManager* manager = AudioManager::Instance();
  manager->LoadAudioSourceGroup(AudioSoundsGroupNames::GameGroup, true);
  EXPECT_FALSE(manager->IsAudioSourceGroupLoaded(AudioSoundsGroupNames::GameGroup));
  // Waits at most three frames and stops at the first one that has the group. The exact frame is
  // left open, and a load that never completes fails the check after the loop.
  for (int frame = 0; frame < 3 && !manager->IsAudioSourceGroupLoaded(AudioSoundsGroupNames::GameGroup); ++frame) {
    h.Step();
  }
  EXPECT_TRUE(manager->IsAudioSourceGroupLoaded(AudioSoundsGroupNames::GameGroup));
  EXPECT_FLOAT_EQ(Mark(manager->GetAudioClip(SoundNames::NeonTerror)), 0.25f);
}

TEST_F(AudioManagerTest, FolderGroupSkipsClipsWhoseNameIsNoSound) {
  WriteClip("Audio/Folder", "Crystalize", 0.1f);
  WriteClip("Audio/Folder", "crystalize", 0.2f);  // the names are case-sensitive
  WriteClip("Audio/Folder", "Snare", 0.3f);
  // Lies in a subfolder: loading the parent folder must find it too.
  WriteClip("Audio/Folder/Slow", "CrystalizeSlow", 0.4f);
  AudioManager* manager = AudioManager::Instance();
  manager->LoadAudioSourceGroup("Audio/Folder", AudioSoundsGroupNames::GameGroup);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Incorrect sound name: crystalize"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Incorrect sound name: Snare"));
  AudioSoundsGroup* group = manager->GetAudioSoundsGroup(AudioSoundsGroupNames::GameGroup);
  ASSERT_NE(group, nullptr);
  // Of the four clips only Crystalize and CrystalizeSlow match a sound name. The other two are
  // logged and left out without failing the load.
  EXPECT_EQ(group->audioSourceList.size(), 2u);
  EXPECT_EQ(group->gameObject()->name(), "GameGroup");
  EXPECT_FLOAT_EQ(Mark(manager->GetAudioClip(SoundNames::Crystalize)), 0.1f);
  EXPECT_FLOAT_EQ(Mark(manager->GetAudioClip(SoundNames::CrystalizeSlow)), 0.4f);

  manager->LoadAudioSourceGroup("Audio/Nowhere", AudioSoundsGroupNames::MetronomSoundGroup);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot load audioClips from path:Audio/Nowhere"));
  // A path that climbs out of the assets is refused with the same warning as a folder that does
  // not exist.
  manager->LoadAudioSourceGroup("../outside", AudioSoundsGroupNames::MetronomSoundGroup);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot load audioClips from path:../outside"));
  EXPECT_FALSE(manager->IsAudioSourceGroupLoaded(AudioSoundsGroupNames::MetronomSoundGroup));

  // The text file only serves to create the folder. An existing folder without clips still
  // registers a group, an empty one, unlike the missing folder above.
  h.Assets().Write("Audio/Empty/readme.txt", "no clips");
  manager->LoadAudioSourceGroup("Audio/Empty", AudioSoundsGroupNames::MetronomSoundGroup);
  ASSERT_TRUE(manager->IsAudioSourceGroupLoaded(AudioSoundsGroupNames::MetronomSoundGroup));
  EXPECT_TRUE(manager->GetAudioSoundsGroup(AudioSoundsGroupNames::MetronomSoundGroup)->audioSourceList.empty());
}

TEST_F(AudioManagerTest, SingleClipGroupIsRegisteredEvenWhenItsNameIsNoSound) {
  WriteClip("Audio/One", "AkcentMWood", 0.6f);
  WriteClip("Audio/One", "Accent", 0.7f);
  AudioManager* manager = AudioManager::Instance();
  manager->LoadSingleAudioSourceGroup("Audio/One/AkcentMWood", AudioSoundsGroupNames::GameGroup);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "LoadSingleAudioSourceGroup"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "audioClip: AkcentMWood"));
  EXPECT_FLOAT_EQ(Mark(manager->GetAudioClip(SoundNames::AkcentMWood)), 0.6f);

  // The clip exists but its name is no sound, so the group is registered with an empty list.
  manager->LoadSingleAudioSourceGroup("Audio/One/Accent", AudioSoundsGroupNames::MetronomSoundGroup);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Incorrect sound name: Accent"));
  ASSERT_TRUE(manager->IsAudioSourceGroupLoaded(AudioSoundsGroupNames::MetronomSoundGroup));
  EXPECT_TRUE(manager->GetAudioSoundsGroup(AudioSoundsGroupNames::MetronomSoundGroup)->audioSourceList.empty());

  // Frees the group name; otherwise the next load would stop at the already loaded warning and
  // never try the missing path.
  manager->UnloadAudioSourceGroup(AudioSoundsGroupNames::MetronomSoundGroup, false);
  manager->LoadSingleAudioSourceGroup("Audio/One/Missing", AudioSoundsGroupNames::MetronomSoundGroup);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot load audioClip from path:Audio/One/Missing"));
  EXPECT_FALSE(manager->IsAudioSourceGroupLoaded(AudioSoundsGroupNames::MetronomSoundGroup));
}

TEST(AudioNames, MemberNamesAreTheResourceSpellings) {
  EXPECT_EQ(MemberName(AudioSoundsGroupNames::MetronomSoundGroup), "MetronomSoundGroup");
  EXPECT_EQ(MemberName(SoundNames::Thunderrr), "Thunderrr");
  EXPECT_EQ(MemberName(SoundNames::CrystalizeSlow), "CrystalizeSlow");
  EXPECT_EQ(MemberName(AudioManager::AudioMixerParameters::EffectVolume), "EffectVolume");
  // A value without a member name comes back as its number in text.
  EXPECT_EQ(MemberName(static_cast<SoundNames>(16)), "16");
  EXPECT_EQ(ParseMemberName<SoundNames>("AkcentSBell"), SoundNames::AkcentSBell);
  EXPECT_EQ(ParseMemberName<SoundNames>("AccentSBell"), std::nullopt);
  // Adding a sound changes this count, and may also give the value 16 used above a name of its
  // own.
  EXPECT_EQ(int(std::size(Engine::EnumNames<SoundNames>::names)), 16);
}

}  // namespace
}  // namespace Zorvan::Audio::Testing
