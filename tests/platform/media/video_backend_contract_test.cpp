// The contract of video_backend_contract.h on the simulated media stack.
#include "tests/platform/media/video_backend_contract.h"

#include "platform/engine/private_storage.h"
#include "platform/media/simulated_video.h"

namespace orvella::testing {
namespace {

class SimulatedVideoRig final : public VideoBackendRig {
 public:
  VideoBackend& backend() override { return video_; }
  std::string WriteClip(const std::filesystem::path& folder, const std::string& name, double seconds,
                        double frameRate) override {
    const std::string path = (folder / name).string();
    PrivateStorage::WriteFileAtomically(path, "not really a movie");
    // The sidecar beside the clip holds its length and frame rate, parted by a space: 2 and 25
    // become "2.000000 25.000000".
    PrivateStorage::WriteFileAtomically(path + ".len", std::to_string(seconds) + " " + std::to_string(frameRate));
    return path;
  }
  void LetTimePass(double) override {}  // its answers do not wait for time

 private:
  SimulatedVideo video_;
};

// RigMaker is a plain function pointer, called anew by each test's fixture, so no test sees
// another's rig.
std::unique_ptr<VideoBackendRig> MakeSimulatedVideo() { return std::make_unique<SimulatedVideoRig>(); }

// The fixed name serves a single rig maker; a second value would need its own, since gtest refuses
// duplicate names.
INSTANTIATE_TEST_SUITE_P(Simulated, VideoBackendContract, ::testing::Values(&MakeSimulatedVideo),
                         [](const auto&) { return std::string("SimulatedVideo"); });

}  // namespace
}  // namespace orvella::testing
