// orvella: the app on the desktop, in a window of the phone's screen size,
// against a content server: the configured one (--config), or one run in
// this process on 127.0.0.1 serving --content (the demo pack when not given).
//
//   orvella [--content DIR | --config FILE] [--camera SOURCE] [--sounds DIR] [--journal FILE]
//           [--screen W H] [--memory] [--seconds S]
//   orvella --script FILE [options above but --seconds] [SNAPSHOT_DIR]
//   orvella --headless --frames N --snapshot-every K [options above] OUT_DIR
//
// The mouse is the finger (click touches, drag drags, the wheel pinches,
// Shift and drag twists) and Escape is the Back key. With --headless it
// needs no display: it runs N frames and writes every K-th as a PNG. With
// --script the window plays a scenario script's device part (camera, pages,
// network, keys) in its frames and checks its expectations; its snapshots go
// to SNAPSHOT_DIR (a temporary folder, removed, when not given).
// Exit 0 when the app quit, the window closed or the script ended, 1 for a
// script's failed expectation, 2 for a bad command line, script or set-up.
#include <gtk/gtk.h>

#include <cstdio>
#include <iostream>

#include "platform/engine/temp_folder.h"
#include "platform/web/webkit/webkit_page_host.h"
#include "tools/desktop/desktop_options.h"
#include "tools/desktop/desktop_session.h"
#include "tools/desktop/desktop_window.h"
#include "tools/desktop/headless_run.h"
#include "tools/desktop/script_play.h"
#include "tools/sim/resident_memory.h"

namespace {

using namespace orvella;

void Note(const std::string& line) { std::cerr << "orvella: " << line << std::endl; }

void ReportFrameCost(const std::vector<double>& seconds) {
  if (seconds.empty()) return;
  double total = 0, longest = 0;
  for (double s : seconds) total += s, longest = std::max(longest, s);
  char line[96];
  std::snprintf(line, sizeof line, "%.2f ms a frame on average, %.2f ms at most, over %zu frames",
                total * 1000 / static_cast<double>(seconds.size()), longest * 1000, seconds.size());
  Note(line);
}

}  // namespace

int main(int argc, char** argv) {
  DesktopOptions options;
  try {
    options = ParseDesktopOptions(std::vector<std::string>(argv + 1, argv + argc),
                                  std::filesystem::path(ORVELLA_SOURCE_DIR) / "demo" / "content");
  } catch (const UsageError& e) {
    std::cerr << "orvella: " << e.problem << "\n" << kDesktopUsage;
    return 2;
  }
  try {
    DesktopSession session(options);
    if (options.headless) {
      RunHeadless(session, options, Note);
      return 0;
    }
    if (!gtk_init_check(&argc, &argv)) {
      Note("no display to open a window on (try --headless)");
      return 2;
    }
    if (!WebKitPageHost::SandboxEnabled()) Note("running as root: the web pages' sandbox is off");
    DesktopWindow window(session, options);
    if (options.memory) Note("resident memory " + std::to_string(ResidentKibibytes().value_or(0)) + " KiB at start");
    std::optional<ExpectationFailure> failure;
    if (options.script) {
      std::optional<TempFolder> snapshots;
      if (options.outDir.empty()) snapshots.emplace();
      failure = PlayScript(window, session, *options.script, snapshots ? snapshots->path() : options.outDir);
    } else {
      window.Run(options.seconds);
    }
    ReportFrameCost(window.frameSeconds());
    if (options.memory) Note("resident memory " + std::to_string(ResidentKibibytes().value_or(0)) + " KiB at the end");
    if (failure) {
      Note("expectation failed at line " + std::to_string(failure->line) + ": " + failure->source);
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    Note(e.what());
    return 2;
  }
}
