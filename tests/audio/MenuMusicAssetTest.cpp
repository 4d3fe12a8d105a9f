// The packaged menu music: every song the menu may pick is in the catalogue with a preview that
// loads and is heard through the mixer at a level a player hears.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "savedata/SaveGame.h"
#include "audio/AmbientMusic.h"
#include "engine/AudioOutput.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "null/NullAudioDevice.h"
#include "support/Harness.h"

namespace {

using Zorvan::Audio::AmbientMusic;

TEST(MenuMusicAssets, EverySongTheMenuMayPickHasATrackThatIsHeard) {
  Support::Harness h;
  Engine::Resources::SetRoot(std::filesystem::path(GG_BUILD_ASSETS_DIR).string());
  // Capturing starts before the music object is first asked for, so messages logged while it is
  // set up count in the checks at the end.
  Engine::LogCapture log;
  Zorvan::GuitarGame::SaveData::SaveGame record;
  record.ResetSaveGame();
  AmbientMusic::SetProgressSource([&record] { return &record; });
  auto* device =
      static_cast<Engine::NullAudioDevice*>(Engine::AudioOutput::Of(h.Runtime()).Device());
  device->CaptureOutput(true);

  AmbientMusic* music = AmbientMusic::Instance();
  // A copy, because the loop overwrites songsIds while it walks these groups.
  const std::vector<std::vector<int>> groups = music->songsIds;
  for (const std::vector<int>& group : groups) {
    for (int songId : group) {
      SCOPED_TRACE("song " + std::to_string(songId));
      // One group of one song leaves the random pick no choice but this id.
      music->songsIds = {{songId}};
      music->PlayRandom(true);
      ASSERT_NE(music->musicAudio, nullptr);
      EXPECT_GT(music->musicAudio->Length(), 10);
      h.Step(60);  // past the preview's fade-in
      // Drops what was captured so far, so the level covers just the next 120 frames, two seconds
      // at 60 a second.
      device->ClearCaptures();
      h.Step(120);
      double sum = 0;
      for (float v : device->Output()) sum += double(v) * v;
      // The divisor is at least 1, so an empty capture gives 0 and fails the check below. Half
      // silence and half a steady 0.04 gives about 0.028, which passes.
      const double rms = std::sqrt(sum / std::max<std::size_t>(1, device->Output().size()));
      std::printf("song %d (%s): menu music level %.3f RMS\n", songId,
                  music->musicAudio->Name().c_str(), rms);
      EXPECT_GT(rms, 0.02);
    }
  }
  for (const Engine::LogEntry& e : log.Entries())
    EXPECT_NE(e.level, Engine::LogLevel::Error) << e.text;
  EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "AmbientMusic"), 0);
  // The source points at the local record, so it is cleared before the record goes.
  AmbientMusic::SetProgressSource({});
}

}  // namespace
