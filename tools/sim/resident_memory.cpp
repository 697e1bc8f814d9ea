/*
 * Reads /proc/self/status label by label until VmRSS: and returns the number after it, or none if
 * file, label or number is missing.
 */
#include "tools/sim/resident_memory.h"

#include <fstream>
#include <string>

namespace orvella {

std::optional<long> ResidentKibibytes() {
  std::ifstream status("/proc/self/status");
  std::string field;
  while (status >> field) {
    if (field == "VmRSS:") {
      long kibibytes = 0;
      if (status >> kibibytes) return kibibytes;
      return std::nullopt;
    }
    status.ignore(4096, '\n');
  }
  return std::nullopt;
}

}  // namespace orvella
