// The engine's log: fixed texts at three levels, echoed to stderr and capturable by tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Sinks see every entry; the returned id takes the sink back.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  // Echo to stderr (on by default). Infos are echoed only when verbose.
  static void SetEcho(bool echo);
  static void SetVerbose(bool verbose);
};

// Collects every entry written while it lives; tests assert on the fixed texts.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  // True when an entry of this level contains the text.
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level, std::string_view text) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
  int sinkId_;
};

}  // namespace Engine
