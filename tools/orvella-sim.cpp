// orvella-sim: runs the whole app on the simulated backends against an
// in-process content server, from a script of user and world events, and
// prints the journal as a transcript.
//
//   orvella-sim [--content DIR] [--config FILE] [--fps N] [--transcript FILE] [--snapshots DIR]
//               [--media simulated|ffmpeg] [--camera SOURCE] [--memory] SCRIPT
//
// Frames are drawn with GL on Mesa's software rasteriser when something
// reads them: a snapshot, whose PNG file goes to --snapshots, else beside the
// transcript, else to the working folder, and is named on standard error, or
// the app's own photos and recordings. Recognised images look like the
// content's media/targets/NAME/NAME.png on the simulated camera.
//
// With --media ffmpeg, clips are decoded from their files by FFmpeg (video
// surfaces and snapshots show their frames) and recordings are real MP4
// files; every frame waits for those threads, so the transcript stays the
// same from run to run.
//
// With --camera SOURCE (or a given configuration whose tracking is
// "opencv"), the camera is real: frames from SOURCE (a video device, a video
// file or a picture folder, stepped on the virtual clock), or else from
// "camera FILE", recognised by the content server's target index and
// tracked with OpenCV; "recognize" and "track" lines then reach nothing.
//
// With --memory it writes the process's resident memory to standard error
// before the script, at each "mark" and after the script, so a long run
// shows whether it grows.
//
// Exit 0 when every expectation held, 1 at the first that failed, 2 for a bad
// script or a set-up error.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/app.h"
#include "tools/sim/abrupt_end.h"
#include "tools/sim/admin_notify_request.h"
#include "tools/sim/ffmpeg_media.h"
#include "tools/sim/opencv_camera.h"
#include "tools/sim/scenario_runner.h"
#include "platform/render/gl/gl_renderer.h"
#include "tools/sim/resident_memory.h"
#include "tools/sim/screen_commands.h"
#include "tools/sim/script_configuration.h"
#include "tools/sim/sim_setup.h"
#include "tools/sim/simulated_backends.h"
#include "server/lib/content_server.h"

namespace {

using namespace orvella;

struct Options {
  std::filesystem::path content = std::filesystem::path(ORVELLA_SOURCE_DIR) / "demo" / "content";
  std::optional<std::string> config;
  double fps = 30;
  std::optional<std::filesystem::path> transcript;
  std::optional<std::filesystem::path> snapshots;
  bool ffmpegMedia = false;
  std::optional<std::string> camera;
  bool memory = false;
  std::filesystem::path script;
};

[[noreturn]] void Usage(const std::string& problem) {
  std::cerr << "orvella-sim: " << problem << "\n"
            << "usage: orvella-sim [--content DIR] [--config FILE] [--fps N] [--transcript FILE] [--snapshots DIR] "
               "[--media simulated|ffmpeg] [--camera SOURCE] [--memory] SCRIPT\n";
  std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  bool haveScript = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--content") {
      o.content = value();
    } else if (arg == "--config") {
      o.config = value();
    } else if (arg == "--fps") {
      std::string v = value();
      std::size_t used = 0;
      try {
        o.fps = std::stod(v, &used);
      } catch (const std::exception&) {
        Usage("--fps takes a number");
      }
      if (used != v.size() || !(o.fps >= 1 && o.fps <= 1000)) Usage("--fps takes a number from 1 to 1000");
    } else if (arg == "--transcript") {
      o.transcript = value();
    } else if (arg == "--snapshots") {
      o.snapshots = value();
    } else if (arg == "--media") {
      const std::string media = value();
      if (media != "simulated" && media != "ffmpeg") Usage("--media takes simulated or ffmpeg");
      o.ffmpegMedia = media == "ffmpeg";
    } else if (arg == "--camera") {
      o.camera = value();
    } else if (arg == "--memory") {
      o.memory = true;
    } else if (!arg.empty() && arg[0] == '-') {
      Usage("unknown option " + arg);
    } else if (haveScript) {
      Usage("only one script");
    } else {
      o.script = arg;
      haveScript = true;
    }
  }
  if (!haveScript) Usage("no script given");
  return o;
}

// "orvella-sim: resident memory KIB KiB at WHEN, SECONDS s"
void ReportMemory(const std::string& when, double seconds) {
  auto kibibytes = ResidentKibibytes();
  char at[32];
  std::snprintf(at, sizeof at, "%.3f", seconds);
  std::cerr << "orvella-sim: resident memory " << (kibibytes ? std::to_string(*kibibytes) + " KiB" : "unknown")
            << " at " << when << ", " << at << " s" << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  try {
    auto script = ReadScript(options.script);
    SimSetup setup = MakeSimSetup(options.content, options.config);
    setup.cameraSource = options.camera;
    setup.server->Start();
    LoadedConfig loaded = setup.LoadAppConfig(ConfigurationOf(script));

    std::ofstream transcriptFile;
    if (options.transcript) {
      transcriptFile.open(*options.transcript);
      if (!transcriptFile) throw std::runtime_error("cannot write " + options.transcript->string());
    }
    // One start of the app's process on the simulated phone; "restart" makes another.
    std::unique_ptr<App> app;
    std::unique_ptr<FfmpegMedia> media;
    std::unique_ptr<OpenCvCamera> realCamera;
    auto launch = [&] {
      Backends backends;
      SimulatedBackends simulated = FillSimulated(backends);
      // Frames are drawn only when something reads them (a snapshot, a photo,
      // a recording), so a script that reads none pays only for the context.
      backends.renderer = MakeHeadlessGlRenderer();
      // A real camera's frames already show the printed targets.
      if (loaded.config.tracking == AppConfig::Tracking::OpenCv)
        realCamera = std::make_unique<OpenCvCamera>(loaded.config, backends);
      else
        simulated.camera.SetTargetFolder(options.content / "media" / "targets");
      if (options.ffmpegMedia) media = std::make_unique<FfmpegMedia>(backends);
      app = std::make_unique<App>(loaded.config, std::move(backends));
      app->screen().DrawOnlyWhenRead();  // nobody watches a headless run's frames
      if (media) media->SettleEachFrame(app->world());
      if (realCamera) realCamera->Attach(*app);
      app->world().journal().SetListener([&](const Journal::Entry& entry) {
        std::string line = TranscriptLine(entry);
        std::cout << line << "\n";
        if (transcriptFile.is_open()) transcriptFile << line << "\n";
      });
      for (const auto& notice : loaded.notices) app->world().log().Write(notice);
      return simulated;
    };
    SimulatedBackends simulated = launch();

    ScenarioEnvironment environment;
    environment.scriptFolder = options.script.parent_path();
    environment.baseUrl = setup.server->baseUrl();
    environment.setServerRefusing = [&](bool refusing) { setup.server->SetRefusing(refusing); };
    environment.addNotification = [&](const std::string& device, const std::string& text) {
      return AddNotificationByAdminRequest(*setup.server, device, text);
    };
    environment.snapshotFolder = options.snapshots ? *options.snapshots
                                 : options.transcript ? options.transcript->parent_path()
                                                      : std::filesystem::path();
    environment.onSnapshot = [](const std::filesystem::path& file) {
      std::cerr << "orvella-sim: snapshot " << file.string() << std::endl;
    };
    environment.restartApp = [&] {
      EndAbruptly(app);
      SimulatedBackends restarted = launch();
      return RestartedApp{*app, restarted};
    };
    auto virtualSeconds = [&] { return app->world().time().time; };
    if (options.memory)
      environment.onMark = [&](const ScriptCommand& mark) {
        ReportMemory("mark on line " + std::to_string(mark.line), virtualSeconds());
      };
    if (options.memory) ReportMemory("start", virtualSeconds());
    ScenarioRunner runner(*app, simulated, environment, options.fps);
    auto failure = runner.Run(script);
    std::cout.flush();
    if (options.memory) ReportMemory("end", virtualSeconds());
    if (failure) {
      std::cerr << "orvella-sim: expectation failed at line " << failure->line << ": " << failure->source << "\n";
      return 1;
    }
    return 0;
  } catch (const ScriptError& e) {
    std::cerr << "orvella-sim: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "orvella-sim: " << e.what() << "\n";
    return 2;
  }
}
