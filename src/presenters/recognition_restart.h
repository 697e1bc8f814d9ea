#pragma once

namespace orvella {

class World;

// The tracked targets cleared and cloud recognition searching again: what a
// presenter gives the camera view back when its image goes. Main thread.
void RestartRecognition(World& world);

}  // namespace orvella
