/*
 * Launches the app with an offscreen GL renderer and SDL audio, then steps its world at a fixed
 * rate until the frame budget is used up or the app quits. The step length is constant, so the
 * app's time doesn't depend on how fast the machine draws.
 */
#include "tools/desktop/headless_run.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/media/sdl/sdl_audio.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/png_file.h"
#include "tools/sim/resident_memory.h"

namespace orvella {
namespace {

constexpr double kFrameSeconds = 1.0 / 30;
// With --memory, a line every five minutes of frames shows whether a long run grows.
constexpr long kMemoryEveryFrames = 5 * 60 * 30;

std::string MemoryLine(const char* when, long frame) {
  const auto kibibytes = ResidentKibibytes();
  return std::string("resident memory ") + (kibibytes ? std::to_string(*kibibytes) + " KiB" : "unknown") + " at " +
         when + ", frame " + std::to_string(frame);
}

}  // namespace

void RunHeadless(DesktopSession& session, const DesktopOptions& options, const std::function<void(const std::string&)>& note) {
  if (options.snapshotEvery) std::filesystem::create_directories(options.outDir);
  App& app = session.Launch([&](Backends& backends) {
    backends.renderer = MakeHeadlessGlRenderer();
    backends.audio = std::make_unique<SdlAudio>(options.sounds.value_or(std::filesystem::path()));
  });
  if (options.memory) note(MemoryLine("start", 0));
  Picture frame;
  double drawing = 0;
  long frames = 0;
  // The quit request is looked at before each step, so the count holds only frames really run.
  for (; frames < options.frames && !app.world().device().quitRequested(); ++frames) {
    const auto start = std::chrono::steady_clock::now();
    app.world().Step(kFrameSeconds);
    // Only the step is timed; reading back and writing snapshots stay out of the average.
    drawing += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Zero turns snapshots off and must be tested before the remainder. With 30, the first file
    // follows the 30th step and is frame-000030.png.
    if (options.snapshotEvery && (frames + 1) % options.snapshotEvery == 0) {
      char name[32];
      std::snprintf(name, sizeof name, "frame-%06ld.png", frames + 1);
      app.screen().ReadFrame(frame);
      WritePng(frame, options.outDir / name);
      note("snapshot " + (options.outDir / name).string());
    }
    if (options.memory && (frames + 1) % kMemoryEveryFrames == 0) note(MemoryLine("the run", frames + 1));
  }
  if (options.memory) note(MemoryLine("end", frames));
  // Without a frame there is no average to divide for.
  if (frames > 0) {
    char cost[64];
    std::snprintf(cost, sizeof cost, "%.2f ms a frame over %ld frames", drawing * 1000 / static_cast<double>(frames), frames);
    note(cost);
  }
}

}  // namespace orvella
