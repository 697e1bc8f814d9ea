#pragma once
#include <string_view>

namespace orvella {

// Whether a page engine loads `url` as a page: an http or https address
// (the scheme read without regard to case, as browsers read it).
bool IsPageAddress(std::string_view url);

}  // namespace orvella
