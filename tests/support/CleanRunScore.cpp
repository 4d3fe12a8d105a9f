// The clean run's score, tried at every phase of the song clock against the frames.
#include "support/CleanRunScore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

namespace Support {
namespace {

// The scoring rules as the game's designers wrote them down.
constexpr int PERFECT_POINTS = 10;
constexpr int TICK_POINTS = 5;
constexpr int MAX_MULTIPLIER = 5;
constexpr float BAR_STEP = 0.1f;    // single precision, like the bar it fills
constexpr float TICK_TIME = 0.25f;  // held game time per tick

struct Part {
  double time;
  double release;  // when the player means to lift it
  int lane;
  bool held;
};

struct Event {
  std::int64_t frame;
  int kind;  // 0 a hit, 1 a tick: presses are judged before the frame's update ticks
};

// Where the song clock stands at each frame: a phase of the frame step, or (with a rate) whole
// frames of samples read the way the game reads its clock.
struct Clock {
  double dt;
  double phase;
  int sampleRate;
  std::int64_t samplesPerFrame;
  double At(std::int64_t frame) const {
    if (sampleRate <= 0) return (static_cast<double>(frame) + phase) * dt;
    return static_cast<double>(frame * samplesPerFrame) * (1.0 / sampleRate);
  }
  // The first frame whose clock has reached `time`.
  std::int64_t FirstFrameAt(double time) const {
    auto frame = static_cast<std::int64_t>(std::ceil(time / dt - (sampleRate > 0 ? 0 : phase)));
    while (At(frame) < time) ++frame;
    while (At(frame - 1) >= time) --frame;
    return frame;
  }
};

double Fraction(double x) {
  return x - std::floor(x);
}

RunScore Play(const std::vector<Part>& parts, int entries, const ScoringRules& rules,
              const Clock& clock) {
  const float frameGameTime = static_cast<float>(rules.frameStep);
  // The player acts within half of the frame's time as the engine gives it, in floats.
  const double halfFrame = static_cast<double>(frameGameTime) / 2;
  std::vector<std::int64_t> press(parts.size()), lift(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    press[i] = clock.FirstFrameAt(parts[i].time - halfFrame);
    lift[i] = clock.FirstFrameAt(parts[i].release - halfFrame);
  }
  // The next press on a lane lifts the finger that was there.
  std::map<int, std::size_t> lastOnLane;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    auto [it, fresh] = lastOnLane.try_emplace(parts[i].lane, i);
    if (!fresh) {
      lift[it->second] = std::min(lift[it->second], press[i]);
      it->second = i;
    }
  }
  std::vector<Event> events;
  RunScore result;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Pressed in a frame's late update, judged in the next frame's input, before its update.
    events.push_back({press[i] + 1, 0});
    if (!parts[i].held) continue;
    // That update only arms the hold's timer; each later update until the lift adds a frame.
    float timer = 0;
    for (std::int64_t frame = press[i] + 2; frame <= lift[i]; ++frame) {
      timer += frameGameTime;
      if (timer >= TICK_TIME) {
        timer -= TICK_TIME;
        events.push_back({frame, 1});
      }
    }
  }
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.frame != b.frame ? a.frame < b.frame : a.kind < b.kind;
  });
  int multiplier = 1;
  float bar = 0;
  for (const Event& e : events) {
    if (e.kind == 1) {
      result.score += TICK_POINTS * multiplier;
      ++result.ticks;
      continue;
    }
    result.score += PERFECT_POINTS * multiplier;
    ++result.hits;
    if (multiplier >= MAX_MULTIPLIER) continue;
    bar += BAR_STEP;
    if (bar >= 1.0f) {
      ++multiplier;
      bar = multiplier < MAX_MULTIPLIER ? 0.0f : 1.0f;
    }
  }
  if (rules.bonusStreak > 0) result.score += entries / rules.bonusStreak * rules.bonusComboScore;
  return result;
}

}  // namespace

std::string ToString(const RunScore& s) {
  return "score " + std::to_string(s.score) + ", hits " + std::to_string(s.hits) + ", ticks " +
         std::to_string(s.ticks);
}

std::vector<RunScore> CleanRunScores(const std::vector<PlayedEntry>& chart,
                                     const ScoringRules& rules) {
  const double dt = rules.frameStep;
  std::vector<Part> parts;
  for (const PlayedEntry& entry : chart)
    for (const PlayedPart& p : entry.parts)
      parts.push_back({p.time, p.time + (p.hold > 0 ? p.hold : dt), p.lane, p.hold > 0});
  // The player's actions come in time order; a chord's parts in chart order.
  std::stable_sort(parts.begin(), parts.end(),
                   [](const Part& a, const Part& b) { return a.time < b.time; });

  const auto samplesPerFrame =
      static_cast<std::int64_t>(std::llround(dt * std::max(rules.sampleRate, 0)));
  if (rules.sampleRate > 0)
    return {Play(parts, static_cast<int>(chart.size()), rules,
                 {dt, 0, rules.sampleRate, samplesPerFrame})};

  // Outcomes change only where a press or a lift moves to another frame: one phase between each
  // two neighbouring such points covers them all.
  const double halfFrame = static_cast<double>(static_cast<float>(dt)) / 2;
  std::vector<double> edges;
  for (const Part& p : parts) {
    edges.push_back(Fraction((p.time - halfFrame) / dt));
    edges.push_back(Fraction((p.release - halfFrame) / dt));
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<double> phases;
  for (std::size_t i = 0; i + 1 < edges.size(); ++i)
    phases.push_back((edges[i] + edges[i + 1]) / 2);
  phases.push_back(edges.empty() ? 0.5 : Fraction((edges.back() + edges.front() + 1) / 2));

  std::vector<RunScore> outcomes;
  for (double phase : phases) {
    const RunScore r = Play(parts, static_cast<int>(chart.size()), rules, {dt, phase, 0, 0});
    if (std::find(outcomes.begin(), outcomes.end(), r) == outcomes.end()) outcomes.push_back(r);
  }
  std::sort(outcomes.begin(), outcomes.end(),
            [](const RunScore& a, const RunScore& b) { return a.score < b.score; });
  return outcomes;
}

}  // namespace Support
