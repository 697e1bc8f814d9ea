#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace orvella {

// orvella-pack's commands, given the arguments after the program name:
//   bundle build SRC_DIR OUT.bundle   a bundle from a source folder, checked
//   bundle check FILE                 every check the app makes
//   bundle list FILE                  the asset names in order
//   meta check FILE.xml               target metadata read as the app reads it
//   model DESCRIPTION.json OUT.glb    a model made of boxes (model_description.h)
//   sound DESCRIPTION.json OUT.wav    a sound made of notes (tone_description.h)
//   clip DESCRIPTION.json OUT.zip     a demo video target's archive, or OUT.mp4 the clip (demo_clip.h)
//   frame CLIP SECONDS OUT.png        the frame a player shows at SECONDS, as PNG
// Results go to `out`, faults to `err` with their place. Returns 0, 1 when
// a check failed (or a file could not be made), 2 for a bad use.
int RunPackCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace orvella
