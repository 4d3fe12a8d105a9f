// Log entries go to the registered sinks and, unless silenced, to stderr.
#include "engine/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace Engine {
namespace {

// Keeps one shared log state behind a mutex and sends entries to stderr and to the registered
// sinks. Info, Warning and Error all pass through Write, which holds the lock until the last sink
// has returned. A sink must therefore not log, add or remove sinks itself, as the mutex is not
// recursive. LogCapture is a sink that stores entries for later searching.
struct LogState {
  std::mutex mutex;  // the audio and loader threads may log too
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  bool echo = true;
  bool verbose = false;
};

LogState& State() {
  // Created on first use, so logging also works from the initialisers of other static objects.
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  return "";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // The verbose flag affects stderr alone; sinks receive info entries either way.
  const bool echoed = state.echo && (level != LogLevel::Info || state.verbose);
  // An entry nobody sees is not built: a line logged every frame then costs no allocation.
  if (!echoed && state.sinks.empty()) return;
  // The copy also supplies the terminating zero that %s needs and a string_view does not promise.
  LogEntry entry{level, std::string(text)};
  if (echoed) {
    std::fprintf(stderr, "%s%s\n", Prefix(level), entry.text.c_str());
  }
  for (auto& [id, sink] : state.sinks) sink(entry);
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Ids count up and are not reused after removal, so an old id cannot remove a newer sink.
  int id = state.nextId++;
  state.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase_if(state.sinks, [id](const auto& s) { return s.first == id; });
}

void Log::SetEcho(bool echo) {
  std::lock_guard lock(State().mutex);
  State().echo = echo;
}

void Log::SetVerbose(bool verbose) {
  std::lock_guard lock(State().mutex);
  State().verbose = verbose;
}

LogCapture::LogCapture() {
  // The sink holds this, so a capture must stay at its address until its destructor has removed
  // the sink.
  sinkId_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return Count(level, text) > 0;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
  int n = 0;
  for (const auto& e : entries_) {
    // Matches part of the text; an empty search text counts every entry of the level.
    if (e.level == level && e.text.find(text) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace Engine
