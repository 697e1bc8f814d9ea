#pragma once
#include <filesystem>

namespace orvella {

class ComponentRegistry;

// Packs a source folder into a bundle: its manifest.json, each listed
// asset's NAME.json, and every .glb and .wav directly in it (other files,
// such as the descriptions the models are made from, stay out), then opens
// the result as the app would. The manifest comes first and the rest by
// name, in an archive that depends on their bytes alone, so the same
// sources always give the same bundle. It is written under a temporary
// name and renamed only once it passed, so a refused source leaves no
// bundle. Throws BundleError with the fault.
void BuildBundle(const std::filesystem::path& source, const std::filesystem::path& bundle, const ComponentRegistry& registry);

}  // namespace orvella
