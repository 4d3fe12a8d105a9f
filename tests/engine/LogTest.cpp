// The log keeps its fixed texts and levels for whoever listens.
#include <gtest/gtest.h>

#include "engine/Log.h"

TEST(Log, CaptureSeesLevelsAndTexts) {
  Engine::LogCapture capture;
  Engine::Log::Warning("gameProgress == null");
  Engine::Log::Error("Duplicated notes at time: 1.5");
  EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "gameProgress == null"));
  EXPECT_FALSE(capture.Contains(Engine::LogLevel::Error, "gameProgress == null"));
  EXPECT_EQ(capture.Count(Engine::LogLevel::Error, "Duplicated notes"), 1);
}
