#include "tools/pack/pack_command_line.h"

#include "platform/bundle/bundle.h"
#include "platform/bundle/bundle_error.h"
#include "platform/bundle/component_registry.h"
#include "presenters/bundle/bundle_components.h"
#include "tools/pack/bundle_source.h"
#include "tools/pack/metadata_listing.h"

namespace orvella {
namespace {

constexpr const char* kUsage =
    "usage: orvella-pack bundle build SRC_DIR OUT.bundle\n"
    "       orvella-pack bundle check FILE\n"
    "       orvella-pack bundle list FILE\n"
    "       orvella-pack meta check FILE.xml\n";

int Bundles(const std::string& command, const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
  // The classes a bundle may name are those the app registers.
  ComponentRegistry registry;
  RegisterBundleComponents(registry);
  try {
    if (command == "build") {
      BuildBundle(files[0], files[1], registry);
      out << files[1] << ": built\n";
    } else {
      const Bundle bundle = Bundle::Open(files[0], registry);
      if (command == "check") out << files[0] << ": ok, " << bundle.assetNames().size() << " assets\n";
      for (const std::string& name : command == "list" ? bundle.assetNames() : std::vector<std::string>{}) out << name << "\n";
    }
  } catch (const BundleError& e) {
    err << files[0] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunPackCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto is = [&args](std::size_t size, const char* kind, const char* command) {
    return args.size() == size && args[0] == kind && args[1] == command;
  };
  if (is(4, "bundle", "build")) return Bundles("build", {args[2], args[3]}, out, err);
  if (is(3, "bundle", "check") || is(3, "bundle", "list")) return Bundles(args[1], {args[2]}, out, err);
  if (is(3, "meta", "check")) return ListMetadata(args[2], out, err) ? 0 : 1;
  err << kUsage;
  return 2;
}

}  // namespace orvella
