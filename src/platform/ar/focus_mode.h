#pragma once

namespace orvella {

// How the tracking camera focuses.
enum class FocusMode { Normal, ContinuousAuto };

}  // namespace orvella
