// A log for one kind of fault that may repeat without end: the first few are written, the rest
// only counted, so that a damaged file of a million bad entries gives a handful of lines.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/Log.h"

namespace Engine {

class LimitedLog {
 public:
  static constexpr int DEFAULT_SHOWN = 10;

  // `kind` names the fault in the closing count ("Note without lane dropped").
  LimitedLog(LogLevel level, std::string kind, int shown = DEFAULT_SHOWN)
      : level_(level), kind_(std::move(kind)), shown_(shown) {}
  // Writes how many were not shown, if any.
  ~LimitedLog();
  LimitedLog(const LimitedLog&) = delete;
  LimitedLog& operator=(const LimitedLog&) = delete;

  // Counts one occurrence; its text is made and written only while it is among the first ones.
  template <class MakeText>
  void Add(MakeText&& makeText) {
    if (++count_ <= shown_) Log::Write(level_, std::forward<MakeText>(makeText)());
  }
  long long Count() const { return count_; }

 private:
  LogLevel level_;
  std::string kind_;
  long long shown_;
  long long count_ = 0;
};

}  // namespace Engine
