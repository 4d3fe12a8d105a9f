// Push messages by long polling: delivered within one poll, once, also across a restart, and
// the registration token in no log line.
#include "PromoFixture.h"
#include "engine/Prefs.h"
#include "promo/FirebaseCloudMessaging.h"
#include "promo/FirebaseManager.h"

namespace PromoTest {
namespace {

using Zorvan::FirebaseUtils::FirebaseCloudMessaging;
using Zorvan::FirebaseUtils::FirebaseManager;

using PushMessages = PromoFixture;

void AddMessaging() {
  FirebaseManager::Instance()->gameObject()->AddComponent<FirebaseCloudMessaging>();
}

TEST_F(PushMessages, AQueuedMessageIsLoggedWithinOnePollOnceAndTheTokenNeverIsLogged) {
  AddMessaging();
  ASSERT_TRUE(StepUntil([&] { return !Engine::Prefs::GetString("PushToken").empty(); }));
  const std::string token = Engine::Prefs::GetString("PushToken");
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Init FirebaseMessaging"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Received a registration token"));
  ASSERT_TRUE(StepUntil([&] { return server.Count("/v1/messages") >= 1; }));

  server.Push(
      R"({"from": "zorvan", "title": "New songs", "body": "Three new songs", "data": {"stage": 4}})");
  // The poll that is open answers at once: well within the service's wait of 2 s.
  ASSERT_TRUE(StepUntil(
      [&] { return log.Contains(Engine::LogLevel::Info, "Received a new message from: zorvan"); },
      1.5));
  EXPECT_EQ(Engine::Prefs::GetString("PushLastMessageId"), "1");

  // A restart polls again but gets nothing new; the stored token is used, not a new one.
  Restart();
  AddMessaging();
  const int polls = server.Count("/v1/messages");
  ASSERT_TRUE(StepUntil([&] { return server.Count("/v1/messages") >= polls + 2; }));
  EXPECT_EQ(log.Count(Engine::LogLevel::Info, "Received a new message from: "), 1);
  EXPECT_EQ(server.Count("/v1/register"), 1);

  server.Push(R"({"from": "zorvan\nforged line", "title": "t", "body": "b"})");
  ASSERT_TRUE(StepUntil(
      [&] { return log.Count(Engine::LogLevel::Info, "Received a new message from: ") == 2; }));
  EXPECT_TRUE(
      log.Contains(Engine::LogLevel::Info, "Received a new message from: zorvan?forged line"));
  for (const Engine::LogEntry& entry : log.Entries())
    EXPECT_EQ(entry.text.find(token), std::string::npos) << entry.text;
}

TEST_F(PushMessages, AServiceThatForgotTheTokenGetsANewRegistrationAndAnOutageIsRetried) {
  Engine::Prefs::SetString("PushToken", "stale-token-from-an-old-server");
  AddMessaging();
  ASSERT_TRUE(StepUntil([&] { return server.Count("/v1/register") == 1; }));
  ASSERT_TRUE(StepUntil(
      [&] { return Engine::Prefs::GetString("PushToken") != "stale-token-from-an-old-server"; }));
  server.Fault("/v1/messages", "500");
  const int polls = server.Count("/v1/messages");
  ASSERT_TRUE(StepUntil([&] { return server.Count("/v1/messages") >= polls + 2; }));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Push service: "));
  server.Fault("/v1/messages", "off");
  server.Push(R"({"from": "zorvan", "title": "t", "body": "b"})");
  ASSERT_TRUE(StepUntil(
      [&] { return log.Contains(Engine::LogLevel::Info, "Received a new message from: zorvan"); }));
}

}  // namespace
}  // namespace PromoTest
