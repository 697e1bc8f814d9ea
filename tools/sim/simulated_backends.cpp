/*
 * Fills a Backends bundle with simulated parts and returns references of the concrete simulated
 * types to the objects the bundle now owns. The clock goes in first because the capture is built
 * on it.
 */
#include "tools/sim/simulated_backends.h"

#include "platform/render/blank_renderer.h"

namespace orvella {

namespace {

// The reference is taken while the concrete type is still known. Moving the unique_ptr into the
// slot leaves the object at the same address, so the reference holds until the slot is refilled.
template <class Sim, class Interface>
Sim& Install(std::unique_ptr<Interface>& slot) {
  auto made = std::make_unique<Sim>();
  Sim& simulated = *made;
  slot = std::move(made);
  return simulated;
}

}  // namespace

SimulatedBackends FillSimulated(Backends& bundle) {
  bundle.clock = std::make_unique<VirtualClock>();
  bundle.renderer = std::make_unique<BlankRenderer>();
  // Install only default-constructs, and this constructor takes the clock, so bundle.clock must
  // already be filled here.
  auto capture = std::make_unique<SimulatedCapture>(*bundle.clock);
  SimulatedCapture& simulatedCapture = *capture;
  bundle.capture = std::move(capture);
  return SimulatedBackends{.device = Install<SimulatedDevice>(bundle.device),
                           .tracking = Install<SimulatedTracking>(bundle.tracking),
                           .pages = Install<SimulatedPageHost>(bundle.pages),
                           .video = Install<SimulatedVideo>(bundle.video),
                           .audio = Install<SimulatedAudio>(bundle.audio),
                           .camera = Install<StillCameraFeed>(bundle.camera),
                           .recorder = Install<SimulatedRecorder>(bundle.recorder),
                           .capture = simulatedCapture,
                           .push = Install<SimulatedPush>(bundle.push)};
}

}  // namespace orvella
