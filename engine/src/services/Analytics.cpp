// The analytics recorder: sinks, the JSON Lines file and capture for tests.
#include "engine/Analytics.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

#include "engine/FloatFormat.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace Engine {
namespace {

struct SinkEntry {
  int id;
  Analytics::Sink sink;
};

// Shared by the whole process and independent of any Runtime. nextId only grows, so the id of a
// removed sink is not handed out again. A null `file` means no output file is set.
struct State {
  std::vector<SinkEntry> sinks;
  int nextId = 1;
  std::unique_ptr<std::ofstream> file;
  std::string filePath;
};

State& GetState() {
  static State state;
  return state;
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  // The unsigned type matters: where char is signed, UTF-8 bytes from 0x80 up would be negative,
  // pass the `< 0x20` test and be escaped as control characters. As it is, they are copied
  // unchanged.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void AppendJsonValue(std::string& out, const AnalyticsValue& value) {
  if (const auto* s = std::get_if<std::string>(&value)) {
    AppendJsonString(out, *s);
  } else if (const auto* i = std::get_if<int>(&value)) {
    out += std::to_string(*i);
  } else if (const auto* d = std::get_if<double>(&value)) {
    if (std::isfinite(*d)) {
      AppendDouble(out, *d);
    } else {
      out += "null";  // JSON has no infinities
    }
  } else {
    // std::get throws if the value holds another type, so a type added to AnalyticsValue needs its
    // own branch above.
    out += std::get<bool>(value) ? "true" : "false";
  }
}

// Both public recording calls end here. The file is written before the sinks run, so the line is
// out even if a sink fails.
void Record(AnalyticsEvent::Kind kind, std::string_view name, Analytics::Parameters parameters) {
  AnalyticsEvent event;
  event.kind = kind;
  event.name = name;
  event.parameters = std::move(parameters);
  // Without a runtime the event keeps its default time.
  if (Runtime::CurrentOrNull()) event.time = Time::RealtimeSinceStartup();

  State& state = GetState();
  if (state.file) {
    *state.file << Analytics::ToJsonLine(event) << '\n';
    state.file->flush();  // a crash keeps every event recorded before it
  }
  // A copy, so that a sink that adds or removes sinks does not disturb the walk.
  std::vector<SinkEntry> sinks = state.sinks;
  // A sink removed by an earlier one during this walk still gets this event; a sink added now gets
  // the next one.
  for (const SinkEntry& entry : sinks) entry.sink(event);
}

}  // namespace

// Returns the first match if a name occurs twice. The pointer leads into this event and lives no
// longer than it.
const AnalyticsValue* AnalyticsEvent::Find(std::string_view parameter) const {
  for (const AnalyticsParameter& p : parameters) {
    if (p.name == parameter) return &p.value;
  }
  return nullptr;
}

void Analytics::ScreenVisit(std::string_view screenName, Parameters parameters) {
  Record(AnalyticsEvent::Kind::ScreenVisit, screenName, std::move(parameters));
}

void Analytics::LogEvent(std::string_view eventName, Parameters parameters) {
  Record(AnalyticsEvent::Kind::Event, eventName, std::move(parameters));
}

// The old file is closed first, so a failed open leaves recording to a file switched off. An empty
// path switches it off on purpose and counts as success.
bool Analytics::SetOutputFile(const std::string& path) {
  State& state = GetState();
  state.file.reset();
  state.filePath.clear();
  if (path.empty()) return true;
  // Append mode keeps the lines of earlier runs; binary mode keeps each line end a single `\n`.
  auto file = std::make_unique<std::ofstream>(path, std::ios::app | std::ios::binary);
  if (!*file) {
    Log::Error("Analytics: cannot open the output file " + path);
    return false;
  }
  state.file = std::move(file);
  state.filePath = path;
  return true;
}

// Gives one object without a line end, which Record adds. Parameters keep their order: coins = 3
// and vip = true become `{"coins":3,"vip":true}`.
std::string Analytics::ToJsonLine(const AnalyticsEvent& event) {
  std::string out = "{\"type\":";
  out += event.kind == AnalyticsEvent::Kind::ScreenVisit ? "\"screen\"" : "\"event\"";
  out += ",\"name\":";
  AppendJsonString(out, event.name);
  out += ",\"time\":";
  AppendJsonValue(out, event.time);
  out += ",\"parameters\":{";
  for (std::size_t i = 0; i < event.parameters.size(); ++i) {
    if (i > 0) out += ',';
    AppendJsonString(out, event.parameters[i].name);
    out += ':';
    AppendJsonValue(out, event.parameters[i].value);
  }
  out += "}}";
  return out;
}

int Analytics::AddSink(Sink sink) {
  State& state = GetState();
  int id = state.nextId++;
  state.sinks.push_back({id, std::move(sink)});
  return id;
}

// An unknown id removes nothing.
void Analytics::RemoveSink(int id) {
  std::erase_if(GetState().sinks, [id](const SinkEntry& e) { return e.id == id; });
}

AnalyticsCapture::AnalyticsCapture()
    : sinkId_(Analytics::AddSink([this](const AnalyticsEvent& e) { events_.push_back(e); })) {}

// The sink holds `this`, so it must go before events_ is destroyed.
AnalyticsCapture::~AnalyticsCapture() { Analytics::RemoveSink(sinkId_); }

int AnalyticsCapture::Count(AnalyticsEvent::Kind kind, std::string_view name) const {
  int n = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const AnalyticsEvent& e : events_) n += e.kind == kind && e.name == name;
  return n;
}

// Walks from the newest event back. The pointer leads into events_, so it must not outlive the
// capture.
const AnalyticsEvent* AnalyticsCapture::Last(AnalyticsEvent::Kind kind,
                                             std::string_view name) const {
  for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
    if (it->kind == kind && it->name == name) return &*it;
  }
  return nullptr;
}

}  // namespace Engine
