/*
 * Turns the command line into calls to the pack tools and their outcome into an exit code.
 * RunPackCommand matches the argument count and words, then passes the paths to one function per
 * group of commands. Those functions catch the tools' exceptions and print them after the name of
 * the file concerned, so a faulty input ends as a message and a 1 rather than an exception.
 */
#include "tools/pack/pack_command_line.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/bundle/bundle.h"
#include "platform/bundle/bundle_error.h"
#include "platform/bundle/component_registry.h"
#include "platform/render/png_file.h"
#include "presenters/bundle/bundle_components.h"
#include "tools/pack/bundle_source.h"
#include "tools/pack/clip_frame.h"
#include "tools/pack/demo_clip.h"
#include "tools/pack/glb_writer.h"
#include "tools/pack/metadata_listing.h"
#include "tools/pack/model_description.h"
#include "tools/pack/tone_description.h"

namespace orvella {
namespace {

constexpr const char* kUsage =
    "usage: orvella-pack bundle build SRC_DIR OUT.bundle\n"
    "       orvella-pack bundle check FILE\n"
    "       orvella-pack bundle list FILE\n"
    "       orvella-pack meta check FILE.xml\n"
    "       orvella-pack model DESCRIPTION.json OUT.glb\n"
    "       orvella-pack sound DESCRIPTION.json OUT.wav\n"
    "       orvella-pack clip DESCRIPTION.json OUT.zip|OUT.mp4\n"
    "       orvella-pack frame CLIP SECONDS OUT.png\n";

// `files` holds the source folder and the output for "build", and one bundle file for "check" and
// "list".
int Bundles(const std::string& command, const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
  // The classes a bundle may name are those the app registers.
  ComponentRegistry registry;
  // Building and opening both take the registry, so it has to be filled before either.
  RegisterBundleComponents(registry);
  try {
    if (command == "build") {
      BuildBundle(files[0], files[1], registry);
      out << files[1] << ": built\n";
    } else {
      // Both "check" and "list" open the bundle; a fault throws BundleError, so reaching the next
      // line is what "ok" rests on.
      const Bundle bundle = Bundle::Open(files[0], registry);
      if (command == "check") out << files[0] << ": ok, " << bundle.assetNames().size() << " assets\n";
      // For "check" the loop runs over an empty list and prints no names.
      for (const std::string& name : command == "list" ? bundle.assetNames() : std::vector<std::string>{}) out << name << "\n";
    }
  } catch (const BundleError& e) {
    err << files[0] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}

// Writes what `make` turns the description file into; a faulty description
// writes nothing.
template <class Make>
int MakeFromDescription(const std::string& description, const std::string& output, Make make, std::ostream& out,
                        std::ostream& err) {
  std::ifstream in(description, std::ios::binary);
  if (!in) {
    err << description << ": cannot read\n";
    return 1;
  }
  std::string bytes;
  try {
    // The result is made in full before the output is opened, since opening truncates it: a
    // description that fails leaves an earlier output as it was.
    bytes = make(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  } catch (const std::runtime_error& e) {
    err << description << ": " << e.what() << "\n";
    return 1;
  }
  std::ofstream file(output, std::ios::binary | std::ios::trunc);
  // Small writes may sit in the stream's buffer, so a full disk may show only at the flush.
  if (!(file << bytes) || !file.flush()) {
    err << output << ": cannot write\n";
    return 1;
  }
  out << output << ": made\n";
  return 0;
}

// Unlike MakeFromDescription, this hands the output path on and WriteDemoClip does the writing.
// Any runtime_error from it is therefore reported under the description's name.
int MakeClip(const std::string& description, const std::string& output, std::ostream& out, std::ostream& err) {
  std::ifstream in(description, std::ios::binary);
  if (!in) {
    err << description << ": cannot read\n";
    return 1;
  }
  try {
    WriteDemoClip(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, output);
  } catch (const std::runtime_error& e) {
    err << description << ": " << e.what() << "\n";
    return 1;
  }
  out << output << ": made\n";
  return 0;
}

int WriteFrame(const std::string& clip, const std::string& secondsText, const std::string& png, std::ostream& out,
               std::ostream& err) {
  // The whole text must be one number: "1.5" passes, while "1.5s" stops the parse before its end
  // and is refused, as is an empty text. "inf" and "nan" do parse, hence the isfinite test.
  double seconds = -1;
  const auto [end, fault] = std::from_chars(secondsText.data(), secondsText.data() + secondsText.size(), seconds);
  if (fault != std::errc() || end != secondsText.data() + secondsText.size() || !std::isfinite(seconds) || seconds < 0) {
    err << "frame takes a time in seconds from 0, not '" << secondsText << "'\n";
    // A malformed time is a bad use, so it returns 2 before the clip is touched; a clip that
    // cannot give the frame returns 1.
    return 2;
  }
  try {
    WritePng(ClipFrameAt(clip, seconds), png);
  } catch (const std::runtime_error& e) {
    err << clip << ": " << e.what() << "\n";
    return 1;
  }
  out << png << ": made\n";
  return 0;
}

}  // namespace

int RunPackCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // The size is compared first, so args[0] and args[1] are read only when they exist; `size` must
  // be at least 2.
  const auto is = [&args](std::size_t size, const char* kind, const char* command) {
    return args.size() == size && args[0] == kind && args[1] == command;
  };
  if (is(4, "bundle", "build")) return Bundles("build", {args[2], args[3]}, out, err);
  if (is(3, "bundle", "check") || is(3, "bundle", "list")) return Bundles(args[1], {args[2]}, out, err);
  if (is(3, "meta", "check")) return ListMetadata(args[2], out, err) ? 0 : 1;
  // Textures are looked up beside the description, not in the working folder: "demo/hut.json"
  // gives the folder "demo". A bare "hut.json" gives an empty path, which leaves the texture's
  // name relative to the working folder.
  if (args.size() == 3 && args[0] == "model")
    return MakeFromDescription(
        args[1], args[2],
        [folder = std::filesystem::path(args[1]).parent_path()](const std::string& json) {
          return WriteGlb(ModelFromDescription(json, folder));
        },
        out, err);
  if (args.size() == 3 && args[0] == "sound") return MakeFromDescription(args[1], args[2], ToneWav, out, err);
  if (args.size() == 3 && args[0] == "clip") return MakeClip(args[1], args[2], out, err);
  if (args.size() == 4 && args[0] == "frame") return WriteFrame(args[1], args[2], args[3], out, err);
  // Reached when no command matched, including a known command with the wrong number of arguments.
  err << kUsage;
  return 2;
}

}  // namespace orvella
