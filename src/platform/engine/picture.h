#pragma once
#include <cstdint>
#include <vector>

namespace orvella {

// A decoded image: rows from the top, 4 bytes (red, green, blue, alpha) per
// pixel. Shared as `std::shared_ptr<const Picture>` and never changed once
// made, so a renderer may know it by its address.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

}  // namespace orvella
