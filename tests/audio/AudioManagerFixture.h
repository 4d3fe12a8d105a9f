// A headless runtime with a manager template, a mixer file and sound groups written in code.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/AudioClip.h"
#include "engine/AudioOutput.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "null/NullAudioDevice.h"
#include "support/Harness.h"

namespace Zorvan::Audio::Testing {

// A steady clip: every frame holds `value`, so amplitudes read straight off the output.
inline std::shared_ptr<Engine::AudioClip> Constant(std::string name, float value, int frames = 48000) {
  return Engine::AudioClip::Create(std::move(name), 1, 48000, std::vector<float>(std::size_t(frames), value));
}

inline constexpr const char* MIXER = R"(<mixer>
  <group name="Music"/><group name="Effects"/><group name="Drums"/>
  <parameter name="MusicVolume" group="Music"/>
  <parameter name="EffectVolume" group="Effects"/>
  <parameter name="DrumsVolume" group="Drums"/>
  <parameter name="MasterVolume" group="Master"/>
  <snapshot name="DefaultString">
    <value parameter="MusicVolume" db="0"/><value parameter="EffectVolume" db="0"/>
    <value parameter="DrumsVolume" db="0"/><value parameter="MasterVolume" db="0"/>
  </snapshot>
</mixer>)";

inline std::string ManagerTemplate(const std::string& sources) {
  return R"(<template><object name="ManagerPrototype"><component type="AudioManager">
    <audioMixer res="Audio/AudioManager/TestMixer"/>
    <audioMixerGroupsList>
      <item><audioMixerGroup>Music</audioMixerGroup><audioMixerGroupName>Music</audioMixerGroupName></item>
      <item><audioMixerGroup>Effects</audioMixerGroup><audioMixerGroupName>Effects</audioMixerGroupName></item>
      <item><audioMixerGroup>Drums</audioMixerGroup><audioMixerGroupName>Drums</audioMixerGroupName></item>
    </audioMixerGroupsList>
    <audioSourceConstructorsList>)" +
         sources + R"(</audioSourceConstructorsList>
    <snapshotsList><item><snapshot>DefaultString</snapshot><snapshotName>DefaultString</snapshotName></item></snapshotsList>
  </component></object></template>)";
}

inline constexpr const char* MUSIC_AND_EFFECTS_SOURCES =
    "<item><audioMixerGroupName>Music</audioMixerGroupName><audioSourceName>Music</audioSourceName></item>"
    "<item><audioMixerGroupName>Effects</audioMixerGroupName><audioSourceName>Effects</audioSourceName></item>";

class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetEcho(false);
    device = static_cast<Engine::NullAudioDevice*>(Engine::AudioOutput::Of(h.Runtime()).Device());
    ASSERT_NE(device, nullptr);
    h.Assets().Write("Audio/AudioManager/TestMixer.mixer.xml", MIXER);
    WriteManagerTemplate(MUSIC_AND_EFFECTS_SOURCES);
  }
  void TearDown() override { Engine::Log::SetEcho(true); }

  // Loaded templates are kept, so a rewritten one is read afresh.
  void WriteManagerTemplate(const std::string& sources) {
    h.Assets().Write("Audio/AudioManager/AudioManager.template.xml", ManagerTemplate(sources));
    Engine::UnloadTemplates();
  }
  // A clip file named after the sound, holding a steady value that tells the clips apart.
  void WriteClip(const std::string& folder, const std::string& name, float value) {
    const std::string relative = folder + "/" + name + ".wav";
    h.Assets().Write(relative, "");  // makes the folders
    ASSERT_TRUE(Constant(name, value, 48000)->SaveWav(h.Assets().File(relative)));
  }
  // A group template whose sounds are clips of `folder`, as (sound name, clip value) pairs.
  void WriteGroup(const std::string& groupName, const std::string& folder,
                  const std::vector<std::pair<std::string, float>>& sounds) {
    std::string items;
    for (const auto& [name, value] : sounds) {
      WriteClip(folder, name, value);
      items += "<item><audioClip res=\"" + folder + "/" + name + "\"/><soundName>" + name + "</soundName></item>";
    }
    h.Assets().Write("Audio/AudioSourceGroups/" + groupName + ".template.xml",
                     "<template><object name=\"" + groupName + "\"><component type=\"AudioSoundsGroup\"><groupName>" +
                         groupName + "</groupName><audioSourceList>" + items +
                         "</audioSourceList></component></object></template>");
  }
  // The first value of a clip, which tells the fixture's clips apart.
  static float Mark(const std::shared_ptr<Engine::AudioClip>& clip) {
    return clip ? clip->Sample(0, 0) : std::nanf("");
  }

  Support::Harness h;
  Engine::NullAudioDevice* device = nullptr;
  Engine::LogCapture log;
};

}  // namespace Zorvan::Audio::Testing
