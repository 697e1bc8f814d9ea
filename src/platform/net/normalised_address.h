#pragma once
#include <string>
#include <string_view>

namespace orvella {

// What every content download fetches (presenter files and model bundles
// alike): the trimmed address with every "http:" turned into "https:".
std::string NormalisedContentAddress(std::string_view address);

}  // namespace orvella
