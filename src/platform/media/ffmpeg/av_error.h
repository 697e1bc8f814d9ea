#pragma once
#include <string>

namespace orvella {

// FFmpeg's own words for an AVERROR code, e.g. "No such file or directory".
std::string AvErrorText(int code);

// Keeps FFmpeg from printing to standard error: its backends report what
// went wrong through their results instead. Safe to call from any backend's
// constructor; only the first call does anything.
void QuietFfmpegLog();

}  // namespace orvella
