#pragma once
#include <string>

namespace orvella {

// The file path of a clip address: "file://" is dropped, anything else is a
// path. Players hand backends paths, never addresses.
std::string ClipPath(const std::string& address);

}  // namespace orvella
