// Mixer files: what they build in a mixer and how broken ones are reported.
#include <gtest/gtest.h>

#include "engine/AudioMixer.h"
#include "engine/AudioMixerFile.h"
#include "engine/Log.h"
#include "support/Harness.h"

namespace Engine {
namespace {

// Parses mixer XML from strings, applies it to a bare AudioMixer and checks the groups, parameters
// and snapshots that result. Problems surface at two stages: Parse refuses a malformed or
// incomplete file with null, while Apply returns false for a reference it cannot resolve and still
// builds the rest. A LogCapture is set up before the calls whose messages matter. The last test
// goes through the resource loader instead.
TEST(AudioMixerFile, BuildsGroupsParametersAndStartsOnTheFirstSnapshot) {
  LogCapture log;
  auto file = AudioMixerFile::Parse(R"(<mixer>
      <group name="Effects"/><group name="Drums" parent="Effects"/>
      <parameter name="DrumsVolume" group="Drums"/><parameter name="MasterVolume" group="Master"/>
      <snapshot name="Quiet"><value parameter="DrumsVolume" db="-6.5"/><value parameter="Nothing" db="1"/></snapshot>
      <snapshot name="Loud"><value parameter="DrumsVolume" db="0"/></snapshot>
    </mixer>)");
  ASSERT_NE(file, nullptr);
  AudioMixer mixer;
  EXPECT_TRUE(file->Apply(mixer));
  ASSERT_NE(mixer.FindGroup("Drums"), nullptr);
  EXPECT_EQ(mixer.FindGroup("Drums")->Parent(), mixer.FindGroup("Effects"));
  // A group that names no parent hangs directly under Master.
  EXPECT_EQ(mixer.FindGroup("Effects")->Parent(), mixer.Master());
  EXPECT_NE(mixer.FindSnapshot("Loud"), nullptr);
  std::vector<float> out(2 * 256);
  // Mixes one stereo block of 256 frames, hence the doubled buffer, before the parameters are
  // read.
  mixer.Render(out.data(), 256, 0);
  float db = 0;
  ASSERT_TRUE(mixer.GetFloat("DrumsVolume", db));
  // Comes from Quiet, the first snapshot in the file; Loud would give 0.
  EXPECT_FLOAT_EQ(db, -6.5f);
  ASSERT_TRUE(mixer.GetFloat("MasterVolume", db));
  EXPECT_FLOAT_EQ(db, 0.0f);

  // Applied again (a second manager over the same mixer): everything is found in place.
  EXPECT_TRUE(file->Apply(mixer));
  // Neither the repeated apply nor Quiet's value for the unexposed parameter Nothing may log
  // anything.
  EXPECT_TRUE(log.Entries().empty());
}

TEST(AudioMixerFile, UnknownParentIsLoggedAndTheRestIsBuilt) {
  LogCapture log;
  auto file = AudioMixerFile::Parse(
      "<mixer><group name=\"Drums\" parent=\"Nowhere\"/><group name=\"Music\"/>"
      "<parameter name=\"DrumsVolume\" group=\"Drums\"/></mixer>",
      "Test.mixer.xml");
  ASSERT_NE(file, nullptr);
  AudioMixer mixer;
  EXPECT_FALSE(file->Apply(mixer));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Test.mixer.xml: group 'Drums' has an unknown parent 'Nowhere'"));
  // Follows from the first error: Drums was not built, so there is no group to expose its
  // parameter on.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "parameter 'DrumsVolume' cannot be exposed on group 'Drums'"));
  EXPECT_NE(mixer.FindGroup("Music"), nullptr);
}

TEST(AudioMixerFile, BrokenFilesAreRefusedWithTheirProblem) {
  // Pairs a file text with the message it must give. The last three rows reach the same message
  // through a word, an infinity and a missing parameter name.
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"<mixer><group name=\"A\">", "not well-formed XML"},
      {"<mix/>", "the root element must be <mixer>"},
      {"<mixer><bus name=\"A\"/></mixer>", "unknown element <bus>"},
      {"<mixer><group/></mixer>", "<group> needs a name"},
      {"<mixer><parameter name=\"P\"/></mixer>", "parameter 'P' needs a group"},
      {"<mixer><snapshot name=\"S\"><value parameter=\"P\" db=\"loud\"/></snapshot></mixer>", "snapshot 'S': a value needs"},
      {"<mixer><snapshot name=\"S\"><value parameter=\"P\" db=\"inf\"/></snapshot></mixer>", "snapshot 'S': a value needs"},
      {"<mixer><snapshot name=\"S\"><value db=\"1\"/></snapshot></mixer>", "snapshot 'S': a value needs"},
  };
  for (const auto& c : cases) {
    // A new capture for each case keeps an earlier message from satisfying a later check.
    LogCapture log;
    EXPECT_EQ(AudioMixerFile::Parse(c.text, "Bad.mixer.xml"), nullptr) << c.text;
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Bad.mixer.xml: ") + c.problem)) << c.text;
  }
  std::string many = "<mixer>";
  // The loop includes MAX_GROUPS itself, so the file holds one group more than the limit.
  for (int i = 0; i <= AudioMixer::MAX_GROUPS; ++i) many += "<group name=\"G" + std::to_string(i) + "\"/>";
  LogCapture log;
  EXPECT_EQ(AudioMixerFile::Parse(many + "</mixer>"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "too many groups"));
}

TEST(AudioMixerFile, LoadsAsAResourceByPath) {
  Support::Harness h;
  LogCapture log;
  h.Assets().Write("Audio/Game.mixer.xml", "<mixer><group name=\"Music\"/></mixer>");
  // The path leaves out the .mixer.xml ending, which the loader adds.
  auto file = ResourceTraits<AudioMixerFile>::Load("Audio/Game");
  ASSERT_NE(file, nullptr);
  // Checked with ASSERT because the next line indexes the list. Master is not counted, as the file
  // does not declare it.
  ASSERT_EQ(file->Groups().size(), 1u);
  EXPECT_EQ(file->Groups()[0].name, "Music");
  EXPECT_EQ(AudioMixerFile::Load("Audio/Missing"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Resource not found: Audio/Missing"));
}

}  // namespace
}  // namespace Engine
