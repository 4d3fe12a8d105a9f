// The manager's progress record drives the menu music: its catalogue names the tracks and its
// music setting switches them on and off.
#include <gtest/gtest.h>

#include <string>

#include "savedata/ProgressFixture.h"
#include "app/GameManager.h"
#include "audio/AmbientMusic.h"
#include "engine/AudioClip.h"
#include "engine/Log.h"

namespace ProgressTesting {
namespace {

using Zorvan::Audio::AmbientMusic;

class MenuMusicSettingTest : public ProgressFixture {
 protected:
  MenuMusicSettingTest() {
    Engine::Log::SetEcho(false);
    // StandardSongs names the tracks "Song<n>".
    for (int id = 1; id <= 3; ++id) {
      const std::string file = "Audio/Sample/Song" + std::to_string(id) + ".wav";
      harness.Assets().Write(file, "");
      Engine::AudioClip::Create("Song" + std::to_string(id), 1, 48000,
                                std::vector<float>(48000, 0.1f))
          ->SaveWav(harness.Assets().File(file));
    }
    harness.LoadScene("<scene/>", "MainMenuScene");
  }
  ~MenuMusicSettingTest() override { Engine::Log::SetEcho(true); }
};

TEST_F(MenuMusicSettingTest, TheMusicFollowsTheManagersRecord) {
  SaveGame* record = GameManager::Instance()->GameProgress();
  AmbientMusic* music = AmbientMusic::Instance();
  music->PlayRandom();
  ASSERT_NE(music->musicAudio, nullptr);
  EXPECT_EQ(music->musicAudio->Name().rfind("Song", 0), 0u);
  EXPECT_TRUE(music->audioS->IsPlaying());
  record->SetIsMenuMusicOn(false);
  EXPECT_FALSE(music->audioS->IsPlaying());
  record->SetIsMenuMusicOn(true);
  EXPECT_TRUE(music->audioS->IsPlaying());
}

}  // namespace
}  // namespace ProgressTesting
