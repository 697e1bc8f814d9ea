/*
 * Appends each written line to an in-memory list after journaling it; searching is a
 * case-sensitive substring scan.
 */
#include "platform/engine/log.h"

namespace orvella {

void Log::Write(std::string line) {
  journal_.Record(channel::kLog, line);
  lines_.push_back(std::move(line));
}

bool Log::Contains(const std::string& fragment) const {
  for (const auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace orvella
