#pragma once
#include <string>
#include <string_view>

namespace orvella {

// The placement scene's addresses are built with "http://" and fetched
// with every "http" in them turned into "https", the scheme's and any
// other alike ("http://a/http" gives "https://a/https").
std::string EveryHttpAsHttps(std::string_view address);

}  // namespace orvella
