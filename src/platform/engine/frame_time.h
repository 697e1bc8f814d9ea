#pragma once
#include <cstdint>

namespace orvella {

// The clock values a frame sees. Scaled values follow `timeScale`; real time
// does not.
struct FrameTime {
  double frameDelta = 0;            // scaled seconds of this frame
  double unscaledFrameDelta = 0;    // real seconds of this frame
  double time = 0;                 // scaled seconds since the app started
  double unscaledTime = 0;         // real seconds since the app started
  double clockSeconds = 0; // the clock's reading
  std::int64_t frameCount = 0;     // frames begun so far
  double timeScale = 1;
};

}  // namespace orvella
