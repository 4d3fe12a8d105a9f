// The closing count of a limited log.
#include "engine/LimitedLog.h"

namespace Engine {

LimitedLog::~LimitedLog() {
  if (count_ <= shown_) return;
  Log::Write(level_, kind_ + ": " + std::to_string(count_ - shown_) + " more not shown (" +
                         std::to_string(count_) + " in all)");
}

}  // namespace Engine
