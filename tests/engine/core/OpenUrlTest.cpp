// Opening addresses: every address handed on is logged, a headless run records it instead of
// opening it, and what is refused is neither logged as opened nor handed on.
#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/Log.h"
#include "support/Harness.h"

namespace {

TEST(OpenURL, WebAddressesAreLoggedAndRecordedHeadlessOthersRefused) {
  Support::Harness h;
  Engine::LogCapture log;
  EXPECT_TRUE(Engine::Application::OpenURL("https://example.org/store?id=1"));
  EXPECT_FALSE(Engine::Application::OpenURL("file:///etc/passwd"));
  EXPECT_FALSE(Engine::Application::OpenURL("https://example.org/a b"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "OpenURL: https://example.org/store?id=1"));
  EXPECT_EQ(log.Count(Engine::LogLevel::Info, "OpenURL: "), 1);
  EXPECT_EQ(h.Platform().openedUrls, std::vector<std::string>{"https://example.org/store?id=1"});
}

}  // namespace
