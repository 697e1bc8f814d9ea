#pragma once
#include <filesystem>
#include <string_view>

namespace orvella {

// A demo video target's content archive made from a short description, the
// form the demo clips are kept in:
//   {"width": 480, "height": 270, "seconds": 12, "frameRate": 30, "bitRate": 64000,
//    "top": [0.1, 0.2, 0.5], "bottom": [0.9, 0.4, 0.2], "chord": [220, 277, 330]}
// The clip shows a gradient from the `top` to the `bottom` colour (0..1
// each) under three bouncing discs, the archive's name
// in capitals as its caption, the running time and a progress bar. With a
// `chord` (one to four notes, 40 to 2000 Hz each) it sounds that chord,
// plucked at every whole second of the running time, as a small mono AAC
// track (24 kHz, 16 kb/s). Drawn and sounded with whole-number arithmetic
// only and encoded as H.264 on one thread, so it is the same on every
// machine with the same libraries. An `output`
// named NAME.mp4 is the clip alone; any other, NAME.zip, is the archive of
// NAME.mp4 and NAME.mp4.len ("SECONDS FRAMES_PER_SECOND", what the simulated
// player reads), written by WriteBundleArchive. Throws std::runtime_error
// naming the fault ("clip: width ...", "cannot write ...").
void WriteDemoClip(std::string_view json, const std::filesystem::path& output);

}  // namespace orvella
