// Analytics: screen visits and named events with parameters, seen by sinks (tests capture them)
// and written as JSON Lines to a file when one is configured.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

using AnalyticsValue = std::variant<std::string, int, double, bool>;

struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
};

struct AnalyticsEvent {
  enum class Kind { ScreenVisit, Event };
  Kind kind = Kind::Event;
  std::string name;
  std::vector<AnalyticsParameter> parameters;
  double time = 0;  // real seconds since start-up, 0 without a runtime

  // The parameter of that name, or none.
  const AnalyticsValue* Find(std::string_view parameter) const;
};

class Analytics {
 public:
  using Parameters = std::vector<AnalyticsParameter>;
  using Sink = std::function<void(const AnalyticsEvent&)>;

  static void ScreenVisit(std::string_view screenName, Parameters parameters = {});
  static void LogEvent(std::string_view eventName, Parameters parameters = {});

  // Appends one JSON object a line to `path` from now on; an empty path stops writing. False
  // (and an error logged) when the file cannot be opened.
  static bool SetOutputFile(const std::string& path);
  // The line an event is written as.
  static std::string ToJsonLine(const AnalyticsEvent& event);

  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Collects every event recorded while it lives.
class AnalyticsCapture {
 public:
  AnalyticsCapture();
  ~AnalyticsCapture();
  AnalyticsCapture(const AnalyticsCapture&) = delete;
  AnalyticsCapture& operator=(const AnalyticsCapture&) = delete;

  const std::vector<AnalyticsEvent>& Events() const { return events_; }
  int Count(AnalyticsEvent::Kind kind, std::string_view name) const;
  // The newest event of that kind and name, or none.
  const AnalyticsEvent* Last(AnalyticsEvent::Kind kind, std::string_view name) const;
  void Clear() { events_.clear(); }

 private:
  std::vector<AnalyticsEvent> events_;
  int sinkId_;
};

}  // namespace Engine
