// Analytics: capture for tests and the JSON Lines file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Analytics.h"
#include "engine/Log.h"
#include "support/Harness.h"

namespace {

using Engine::Analytics;
using Engine::AnalyticsCapture;
using Kind = Engine::AnalyticsEvent::Kind;

// Logs analytics events and checks where they end up: in AnalyticsCapture objects, which collect
// events while they live, and in an output file with one JSON object a line. The output file is
// set through static calls, so the file test switches it off again before reading. The last test
// checks the time stamp against stepped frames and the logged error when the file cannot be
// opened.
TEST(Analytics, CapturesVisitsAndEventsWithTheirParameters) {
  AnalyticsCapture outer;
  {
    AnalyticsCapture inner;
    Analytics::ScreenVisit("MapScene", {{"from_screen", std::string("MainMenuScene")}});
    Analytics::LogEvent("level_complete", {{"hit_rate", 0.9}, {"use_powerups", 2}});
    ASSERT_EQ(inner.Events().size(), 2u);
    EXPECT_EQ(inner.Count(Kind::ScreenVisit, "MapScene"), 1);
    // The kind is part of the match: a screen visit is not counted as an event of the same name.
    EXPECT_EQ(inner.Count(Kind::Event, "MapScene"), 0);
    const Engine::AnalyticsEvent* complete = inner.Last(Kind::Event, "level_complete");
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(*complete->Find("use_powerups"), Engine::AnalyticsValue(2));
    EXPECT_EQ(complete->Find("missing"), nullptr);
  }
  Analytics::LogEvent("promo_button_click");
  // Two events from the inner block plus this one make 3, so a nested capture does not hide events
  // from the one around it.
  EXPECT_EQ(outer.Events().size(), 3u);
}

TEST(Analytics, WritesOneJsonObjectALine) {
  Support::TempDir dir;
  const std::string file = dir.File("analytics.jsonl");
  ASSERT_TRUE(Analytics::SetOutputFile(file));
  Analytics::ScreenVisit("Main \"Menu\"\n", {{"from_screen", std::string("Splash\\Screen")}});
  Analytics::LogEvent(
      "level_complete",
      {{"hit_rate", 0.1}, {"use_powerups", 3}, {"perfect", true}, {"bad", 1.0 / 0.0}});
  // Ends the writing, so the event logged next must not appear in the file.
  ASSERT_TRUE(Analytics::SetOutputFile(""));
  Analytics::LogEvent("not_written");

  std::ifstream in(file);
  std::string first, second, third;
  std::getline(in, first);
  std::getline(in, second);
  // A third line would mean that the late event was written or that the newline in the first name
  // was not escaped.
  EXPECT_FALSE(std::getline(in, third));
  EXPECT_EQ(
      first,
      R"({"type":"screen","name":"Main \"Menu\"\n","time":0,"parameters":{"from_screen":"Splash\\Screen"}})");
  // JSON has no infinity, so 1.0 / 0.0 is written as null and the line stays parseable.
  EXPECT_EQ(
      second,
      R"({"type":"event","name":"level_complete","time":0,"parameters":{"hit_rate":0.1,"use_powerups":3,"perfect":true,"bad":null}})");
}

TEST(Analytics, EventsCarryTheRealTimeOfTheRun) {
  Support::Harness harness;
  harness.Step(60);
  AnalyticsCapture capture;
  Analytics::LogEvent("tick");
  // Sixty steps make about one second, and the tolerance of 0.05 allows for roughly three frames.
  EXPECT_NEAR(capture.Events().at(0).time, 1.0, 0.05);
  Engine::LogCapture log;
  EXPECT_FALSE(Analytics::SetOutputFile(harness.Assets().File("no/such/folder/a.jsonl")));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Analytics"));
}

}  // namespace
