// Playback by name, its failure messages, and the mixer controls heard on the null device.
#include "AudioManagerFixture.h"

#include "engine/AudioListener.h"
#include "engine/GameObject.h"

namespace Zorvan::Audio::Testing {
namespace {

using Engine::LogLevel;
using Parameter = AudioManager::AudioMixerParameters;

// Plays sounds by name through the manager and reads levels off the null device, so volume and
// layering are checked as numbers. SetUp works in a needed order: group files, manager, group
// load, then capture of the music source, whose output the tests read. Tests call the manager,
// step frames so that audio is mixed, and look at source state, samples and log. Some destroy the
// manager and build another, after which the manager and music members must not be used. The
// parameterised test at the end measures the mixed output instead of one source.
class PlaybackTest : public AudioManagerTest {
 protected:
  void SetUp() override {
    AudioManagerTest::SetUp();
    WriteGroup("GameGroup", "Audio/A", {{"Thunderrr", 0.25f}, {"Wood", 0.5f}});
    manager = AudioManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->LoadAudioSourceGroup(AudioSoundsGroupNames::GameGroup);
    music = manager->GetAudioSource(AudioSourceNames::Music);
    ASSERT_NE(music, nullptr);
    device->CaptureSource(*music);
  }
  // The last left-channel value the music source put out.
  float LastMusicValue() const {
    const auto& out = device->Source(*music);
    // Samples are interleaved left and right, so the last left one is second from the end: index
    // 1598 of 1600. With nothing captured the value reads as 0.
    return out.size() >= 2 ? out[out.size() - 2] : 0.0f;
  }
  AudioManager* manager = nullptr;
  Engine::AudioSource* music = nullptr;
};

TEST_F(PlaybackTest, PlayDefaultsStartTheSoundFromItsBeginningAtFullVolume) {
  manager->Play(SoundNames::Thunderrr, AudioSourceNames::Music);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(music->Clip(), manager->GetAudioClip(SoundNames::Thunderrr));
  EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
  h.Step(2);
  // A step is one sixtieth of a second, so two steps put the play position at about 0.033 s.
  EXPECT_NEAR(music->Time(), 2.0 / 60, 1e-3);
  EXPECT_FLOAT_EQ(LastMusicValue(), 0.25f);

  // Asked again with a start time and volume while it plays: restarts there, not at 0.
  manager->Play(SoundNames::Thunderrr, AudioSourceNames::Music, 0.05f, 0.5f);
  h.Step();
  // Start time plus one frame, about 0.067 s; carrying on from the earlier position would give
  // 0.05 s. The level is the clip's 0.25 times the volume of 0.5.
  EXPECT_NEAR(music->Time(), 0.05 + 1.0 / 60, 1e-3);
  EXPECT_FLOAT_EQ(LastMusicValue(), 0.125f);
}

TEST_F(PlaybackTest, OneShotLayersOverTheRunningClipAndKeepsIt) {
  manager->Play(SoundNames::Thunderrr, AudioSourceNames::Music);
  h.Step();
  manager->PlayOneShot(SoundNames::Wood, AudioSourceNames::Music);
  h.Step();
  EXPECT_EQ(music->Clip(), manager->GetAudioClip(SoundNames::Thunderrr));
  // Both clips sound together: 0.25 from Thunderrr plus 0.5 from Wood.
  EXPECT_FLOAT_EQ(LastMusicValue(), 0.75f);
}

TEST_F(PlaybackTest, MissingSourceOrSoundLogsItsMessageAndPlaysNothing) {
  // CowBell is not in the loaded group, which holds only Thunderrr and Wood.
  manager->Play(SoundNames::CowBell, AudioSourceNames::Music);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "The given key was not present in the soundsTable dictionary: CowBell"));
  manager->PlayOneShot(SoundNames::CowBell, AudioSourceNames::Music);
  manager->PlayDelayed(SoundNames::CowBell, AudioSourceNames::Music, 0.1f);
  manager->PlayScheduled(AudioSourceNames::Music, 0.2, SoundNames::CowBell);
  EXPECT_EQ(log.Count(LogLevel::Error, "The given key was not present in the soundsTable dictionary: CowBell"), 4);
  // Twenty frames are about 0.33 s, beyond both the 0.1 s delay and the scheduled time of 0.2, so
  // a late start would show up here.
  h.Step(20);
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_EQ(music->Clip(), nullptr);
  EXPECT_FLOAT_EQ(LastMusicValue(), 0.0f);

  // A manager whose template lists only the music source.
  Engine::GameObject::Destroy(manager->gameObject());
  // The old manager has to be gone before Instance() can build one from the new template.
  h.Step();
  WriteManagerTemplate(
      "<item><audioMixerGroupName>Music</audioMixerGroupName><audioSourceName>Music</audioSourceName></item>");
  AudioManager* musicOnly = AudioManager::Instance();
  musicOnly->LoadAudioSourceGroup(AudioSoundsGroupNames::GameGroup);
  // Drops the earlier messages so that the count below covers just the four calls that follow.
  log.Clear();
  musicOnly->Play(SoundNames::Wood, AudioSourceNames::Effects);
  musicOnly->PlayOneShot(SoundNames::Wood, AudioSourceNames::Effects);
  musicOnly->Stop(AudioSourceNames::Effects);
  musicOnly->SetPitch(AudioSourceNames::Effects, 0.5f);
  // Counted before the GetAudioSource check, because that lookup logs the same message itself.
  EXPECT_EQ(log.Count(LogLevel::Error, "The given key was not present in the audioSourcesTable dictionary: Effects"), 4);
  EXPECT_EQ(musicOnly->GetAudioSource(AudioSourceNames::Effects), nullptr);
}

TEST_F(PlaybackTest, TransportByNameReachesTheSource) {
  // The start time is a point on the mixer's clock, not a delay, hence the current DspTime plus
  // half a second.
  manager->PlayScheduled(AudioSourceNames::Music, Engine::AudioMixer::Current().DspTime() + 0.5, SoundNames::Wood);
  h.Step(15);
  EXPECT_EQ(music->TimeSamples(), 0);
  // After 15 frames, 0.25 s, the sound is still waiting at sample 0, but a scheduled source
  // already counts as playing.
  EXPECT_TRUE(music->IsPlaying());
  h.Step(30);
  // 45 frames are 0.75 s in all; less the 0.5 s wait, 0.25 s has been played. The tolerance is a
  // little more than one frame.
  EXPECT_NEAR(music->Time(), 0.25, 0.02);
  manager->Pause(AudioSourceNames::Music);
  EXPECT_FALSE(music->IsPlaying());
  manager->UnPause(AudioSourceNames::Music);
  manager->SetPitch(AudioSourceNames::Music, 0.6f);
  EXPECT_FLOAT_EQ(music->Pitch(), 0.6f);
  manager->StopAllAudioSources();
  EXPECT_FALSE(music->IsPlaying());

  // Shows in the listener's pause flag, which belongs to no single source.
  manager->PauseAllSounds();
  EXPECT_TRUE(Engine::AudioListener::Pause());
  manager->ResumeAllSounds();
  EXPECT_FALSE(Engine::AudioListener::Pause());
}

TEST_F(PlaybackTest, StopOnASourceWhoseComponentIsGoneDoesNothing) {
  // Destroys the component alone; the manager and its object stay.
  Engine::GameObject::Destroy(music);
  h.Step();
  log.Clear();
  manager->Stop(AudioSourceNames::Music);
  manager->StopAllAudioSources();
  // Not even an error is allowed here, unlike a source the template never listed, where Stop logs
  // the missing key.
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PlaybackTest, CreatedSourcesAreRoutedAndRegisteredOnce) {
  // SetUp has already built a manager, so it must go before the template without sources can be
  // used.
  Engine::GameObject::Destroy(manager->gameObject());
  h.Step();
  WriteManagerTemplate("");
  AudioManager* bare = AudioManager::Instance();
  bare->CreateAudioSources({AudioSourceNames::Music, AudioSourceNames::Effects}, AudioMixerGroupsNames::Drums);
  ASSERT_NE(bare->GetAudioSource(AudioSourceNames::Effects), nullptr);
  EXPECT_EQ(bare->GetAudioSource(AudioSourceNames::Effects)->OutputAudioMixerGroup()->Name(), "Drums");
  EXPECT_FALSE(bare->GetAudioSource(AudioSourceNames::Music)->PlayOnEnable());
  Engine::AudioSource* first = bare->GetAudioSource(AudioSourceNames::Music);
  // Asks for a different group too, yet the first source stays registered and only an error is
  // logged.
  bare->CreateAudioSource(AudioSourceNames::Music, AudioMixerGroupsNames::Music);
  EXPECT_EQ(bare->GetAudioSource(AudioSourceNames::Music), first);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "already been added to the audioSourcesTable dictionary: Music"));
}

TEST_F(PlaybackTest, ExposedParametersAndSnapshots) {
  // Starts away from the expected 0, so a getter that wrote nothing would be caught.
  float value = 1;
  EXPECT_TRUE(manager->AudioMixerGetParameterValue(Parameter::DrumsVolume, value));
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_TRUE(manager->AudioMixerSetParameter(Parameter::DrumsVolume, -12));
  EXPECT_TRUE(manager->AudioMixerGetParameterValue(Parameter::DrumsVolume, value));
  EXPECT_FLOAT_EQ(value, -12.0f);
  EXPECT_TRUE(manager->AudioMixerClearParameter(Parameter::DrumsVolume));
  // After the clear, a frame is run before the parameter is read back at the snapshot's 0 dB.
  h.Step();
  EXPECT_TRUE(manager->AudioMixerGetParameterValue(Parameter::DrumsVolume, value));
  EXPECT_FLOAT_EQ(value, 0.0f);

  manager->TransitionTo(SnapshotsNames::DefaultString, 0.5f);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "TransitionTo: DefaultString"));
  // Weights pair up with the snapshots by position.
  manager->TransitionToSnapshots({SnapshotsNames::DefaultString}, {1.0f}, 0);
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "not configured"));
}

TEST_F(AudioManagerTest, ParametersTheMixerDoesNotExposeAreRefused) {
  // Written before Instance() so the manager starts on a mixer that exposes MusicVolume only. Set,
  // clear and get each refuse an unexposed parameter with a message of their own.
  h.Assets().Write("Audio/AudioManager/TestMixer.mixer.xml",
                   "<mixer><group name=\"Music\"/><parameter name=\"MusicVolume\" group=\"Music\"/></mixer>");
  AudioManager* manager = AudioManager::Instance();
  float value = 3;
  EXPECT_TRUE(manager->AudioMixerSetParameter(Parameter::MusicVolume, -3));
  EXPECT_FALSE(manager->AudioMixerSetParameter(Parameter::MasterVolume, -6));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Exposed parameter was not found or snapshots are currently being edited."));
  EXPECT_FALSE(manager->AudioMixerClearParameter(Parameter::EffectVolume));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Parameter was not found or could not be set."));
  EXPECT_FALSE(manager->AudioMixerGetParameterValue(Parameter::DrumsVolume, value));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Exposed parameter specified doesn't exist."));
  // A refused read leaves the caller's variable as it was.
  EXPECT_FLOAT_EQ(value, 3.0f);
}

// One steady source per group; Master at -6 dB must halve what each of them adds to the output.
class MasterVolumeTest : public AudioManagerTest, public ::testing::WithParamInterface<AudioMixerGroupsNames> {};

TEST_P(MasterVolumeTest, MinusSixDecibelsHalvesTheGroupsOutputWithinOneBlock) {
  AudioManager* manager = AudioManager::Instance();
  ASSERT_NE(manager, nullptr);
  Engine::GameObject* object = Engine::GameObject::Create("Voice");
  auto* voice = object->AddComponent<Engine::AudioSource>();
  voice->SetOutputAudioMixerGroup(manager->GetAudioMixerGroup(GetParam()));
  ASSERT_NE(voice->OutputAudioMixerGroup(), nullptr);
  // Two seconds of steady 0.5, looped, so the voice cannot run out while levels are compared.
  voice->SetClip(Constant("steady", 0.5f, 48000 * 2));
  voice->SetLoop(true);
  voice->Play();
  h.Step(3);

  const int block = h.Runtime().Config().audioBlockFrames;
  device->CaptureOutput(true);
  h.Step();
  // Marks where the change falls in the captured output; the value two places before it is the
  // last left sample at full level.
  const std::size_t before = device->Output().size();
  ASSERT_GT(before, 0u);
  const float full = device->Output()[before - 2];
  EXPECT_NEAR(full, 0.5f, 1e-6);

  ASSERT_TRUE(manager->AudioMixerSetParameter(AudioManager::AudioMixerParameters::MasterVolume, -6));
  h.Step(3);
  const auto& out = device->Output();
  // The block mixed right after the change may still be moving to the new level and is skipped, at
  // two values per frame. There must be samples beyond it, or the loop would check nothing.
  ASSERT_GT(out.size(), before + 2 * std::size_t(block) + 2);
  // Decibels to amplitude: 10 to the power -0.3 is about 0.501, so 0.5 becomes about 0.2506.
  const float half = full * std::pow(10.0f, -6.0f / 20.0f);
  // Every frame after the first block mixed since the change is at the new level.
  for (std::size_t i = before + 2 * std::size_t(block); i < out.size(); i += 2) {
    ASSERT_NEAR(out[i], half, 1e-4) << "frame " << (i - before) / 2 << " after the change";
  }
  EXPECT_NEAR(half / full, 0.5f, 0.002f);
}

// MemberName supplies the last part of the test name, so the Drums case ends in /Drums.
INSTANTIATE_TEST_SUITE_P(EveryGroup, MasterVolumeTest,
                         ::testing::Values(AudioMixerGroupsNames::Music, AudioMixerGroupsNames::Effects,
                                           AudioMixerGroupsNames::Drums),
                         [](const auto& test) { return MemberName(test.param); });

}  // namespace
}  // namespace Zorvan::Audio::Testing
