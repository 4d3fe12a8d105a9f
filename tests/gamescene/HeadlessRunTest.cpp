// Whole songs played headless through the platform event queue only: fingers pressed at each
// lane's "Button" box as the game camera shows it, at each note's time, held for long notes.
#include <algorithm>
#include <array>
#include <set>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "gamescene/GameFixture.h"
#include "gamescene/guitar/StringController.h"
#include "support/CleanRunScore.h"

namespace PlayfieldTesting {
namespace {

using namespace GameTesting;

// Frames of 1/64 s: the hold ticks of a quarter second fall on whole frames.
constexpr double DT = 1.0 / 64;
// MIDI keys of lanes 0..4.
constexpr int LANE_KEYS[LANE_COUNT] = {52, 49, 50, 51, 59};

// One chart entry as the test wrote it: its time, its lanes, and its hold length (0: a tap).
struct Entry {
  double time;
  std::vector<int> lanes;
  double hold = 0;
};

// 50 taps over every lane, then a repeating mix of taps, three-note chords and holds of 1 to
// 1.5 s, no lane reused before it is free again.
std::vector<Entry> GenerateChart() {
  std::vector<Entry> chart;
  double t = 2.0;
  std::array<double, LANE_COUNT> freeAt{};
  auto pick = [&](int count, double at, int seed) {
    std::vector<int> lanes;
    for (int k = 0; k < LANE_COUNT && static_cast<int>(lanes.size()) < count; ++k) {
      const int lane = (seed + k * 2) % LANE_COUNT;
      if (freeAt[static_cast<size_t>(lane)] <= at) lanes.push_back(lane);
    }
    return lanes;
  };
  for (int i = 0; i < 50; ++i, t += 0.3) chart.push_back({t, {i % LANE_COUNT}});
  const double holds[] = {1.0, 1.25, 1.5};
  for (int i = 0; chart.size() < 212; ++i, t += 0.4) {
    const int kind = i % 6;
    const int want = kind == 1 ? 3 : 1;
    std::vector<int> lanes = pick(want, t - 0.45, i);
    if (static_cast<int>(lanes.size()) < want) continue;
    std::sort(lanes.begin(), lanes.end());
    Entry e{t, lanes, kind == 3 ? holds[(i / 6) % 3] : 0.0};
    for (int lane : lanes) freeAt[static_cast<size_t>(lane)] = t + e.hold;
    chart.push_back(e);
  }
  return chart;
}

std::vector<ChartNote> ToMidi(const std::vector<Entry>& chart) {
  std::vector<ChartNote> notes;
  for (const Entry& e : chart)
    for (int lane : e.lanes)
      notes.push_back({e.time, e.hold > 0 ? e.hold : 0.1, LANE_KEYS[static_cast<size_t>(lane)]});
  return notes;
}

// The chart as the player meets it, for the score worked out from the chart alone.
std::vector<Support::PlayedEntry> Played(const std::vector<Entry>& chart) {
  std::vector<Support::PlayedEntry> played;
  for (const Entry& e : chart) {
    Support::PlayedEntry entry;
    for (int lane : e.lanes) entry.parts.push_back({e.time, lane, e.hold});
    played.push_back(entry);
  }
  return played;
}

// Holds of whole quarter seconds on frames of 1/64 s: the outcome cannot depend on where the
// song clock stands against the frames.
Support::RunScore ExpectedScore(const std::vector<Entry>& chart) {
  Support::ScoringRules rules;
  rules.frameStep = DT;
  const std::vector<Support::RunScore> outcomes = Support::CleanRunScores(Played(chart), rules);
  EXPECT_EQ(outcomes.size(), 1u);
  return outcomes.empty() ? Support::RunScore{} : outcomes.front();
}

class HeadlessRun : public GameFixture {
 protected:
  void Play(double lead) {
    chart = GenerateChart();
    WriteChart(1, ToMidi(chart));
    const double songLength = chart.back().time + 3;
    WriteTracks(1, songLength);
    OpenLevel(101, DifficultyLevels::Normal);
    for (int i = 0; i < 60 * 20 && !controller->IsGameRun(); ++i) harness.Step(1, DT);
    ASSERT_TRUE(controller->IsGameRun());
    // Counted on the way to the controller's own handler.
    guitar->OnAddSlideScore = [this, inner = guitar->OnAddSlideScore] {
      ++ticks;
      if (inner) inner();
    };
    ASSERT_EQ(static_cast<int>(Model().Notes().size()), static_cast<int>(chart.size()));

    std::vector<Action> actions;
    for (const Entry& e : chart) {
      for (int lane : e.lanes) {
        actions.push_back({e.time - lead, lane, true});
        // A tap goes up a frame later; a hold when its length has passed.
        actions.push_back({e.time - lead + (e.hold > 0 ? e.hold : DT), lane, false});
      }
    }
    std::stable_sort(actions.begin(), actions.end(),
                     [](const Action& a, const Action& b) { return a.at < b.at; });
    size_t next = 0;
    for (int frame = 0; frame < static_cast<int>((songLength + 5) / DT) && controller->IsGameRun();
         ++frame) {
      // A press is judged against the song clock of the latest update: act once it is within
      // half a frame of the action's time.
      const double clock = controller->SongTime();
      while (next < actions.size() && clock >= actions[next].at - DT / 2) {
        const Action& a = actions[next++];
        const Engine::Vector2 at = ButtonPoint(a.lane);
        const int pointer = 1 + a.lane;
        harness.Push(a.down ? Engine::PlatformEvent::PointerDown(pointer, at.x, at.y)
                            : Engine::PlatformEvent::PointerUp(pointer, at.x, at.y));
      }
      harness.Step(1, DT);
    }
    EXPECT_EQ(next, actions.size());
  }

  // The centre of a lane's "Button" box, projected through the game camera.
  Engine::Vector2 ButtonPoint(int lane) {
    Engine::GameObject* button = harness.Find("Guitar/String" + std::to_string(lane) + "/Button");
    const auto* box = button->GetComponent<Engine::BoxCollider2D>();
    const Engine::Vector3 world =
        button->transform()->TransformPoint({box->Offset().x, box->Offset().y, 0});
    const Engine::Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }

  struct Action {
    double at;
    int lane;
    bool down;
  };
  std::vector<Entry> chart;
  int ticks = 0;
};

TEST_F(HeadlessRun, ChartGeneratorCoversEveryLaneChordsAndLongHolds) {
  const std::vector<Entry> c = GenerateChart();
  EXPECT_GE(c.size(), 200u);
  std::set<int> lanes;
  int chords = 0, holds = 0;
  for (const Entry& e : c) {
    lanes.insert(e.lanes.begin(), e.lanes.end());
    chords += e.lanes.size() == 3 ? 1 : 0;
    holds += e.hold >= 1.0 ? 1 : 0;
  }
  EXPECT_EQ(lanes.size(), static_cast<size_t>(LANE_COUNT));
  EXPECT_GE(chords, 20);
  EXPECT_GE(holds, 20);
}

TEST_F(HeadlessRun, PressingEveryNoteOnTimeHitsThemAllForTheExactScore) {
  Play(0);
  const Support::RunScore x = ExpectedScore(chart);
  EXPECT_EQ(Model().MissHitCount(), 0);
  EXPECT_EQ(Model().HitGoodCount(), x.hits);
  EXPECT_EQ(Model().HitTotalCount(), x.hits);
  EXPECT_EQ(Model().HitQualityPerfectCount(), x.hits);
  EXPECT_FLOAT_EQ(Model().HitRate(), 1.0f);
  EXPECT_EQ(ticks, x.ticks);
  EXPECT_EQ(Model().Score(), x.score);
}

TEST_F(HeadlessRun, PressingEveryNoteAFifthEarlyScoresAllGood) {
  Play(0.22);
  const Support::RunScore x = ExpectedScore(chart);
  EXPECT_EQ(Model().MissHitCount(), 0);
  EXPECT_EQ(Model().HitTotalCount(), x.hits);
  EXPECT_EQ(Model().HitQualityGoodCount(), x.hits);
  EXPECT_EQ(Model().HitQualityPerfectCount(), 0);
}

}  // namespace
}  // namespace PlayfieldTesting
