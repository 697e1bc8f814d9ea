#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace orvella {

class StillCameraFeed;
class World;

// What "camera FILE" puts on one app's simulated camera: a still picture, or
// a video file (IsVideoFile) played from the frame after the command on the
// app's clock, looping. Each frame, after its updates, the runner waits (up
// to a wall-clock limit, named on standard error when passed) for the video
// frame due and hands it to the camera, so the drawn frame shows it however
// fast the machine is, and recognised images are still drawn over it.
class CameraFile {
 public:
  // Hooks into `world`'s frames; both outlive this.
  CameraFile(World& world, StillCameraFeed& camera);
  CameraFile(const CameraFile&) = delete;
  CameraFile& operator=(const CameraFile&) = delete;
  ~CameraFile();

  // Shows `file` from now on, in place of what the camera showed; returns
  // why it cannot (the camera keeps its picture), or the empty text.
  std::string Show(const std::filesystem::path& file);

 private:
  struct Playing;
  World& world_;
  std::shared_ptr<Playing> playing_;  // the frame hook holds it weakly
};

}  // namespace orvella
