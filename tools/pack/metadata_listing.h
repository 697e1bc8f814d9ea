#pragma once
#include <filesystem>
#include <ostream>

namespace orvella {

// Reads a target metadata file with the app's reader and prints each
// record: "record N: ID" and then one "  FIELD: VALUE" line per element
// field ("(absent)" for a missing text); a "3D3D" record is shown with the
// two-model fields. False, with the reader's message on `err`, when the
// app would refuse the file.
bool ListMetadata(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace orvella
