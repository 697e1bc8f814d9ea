#pragma once
#include <filesystem>
#include <string>

namespace orvella::loadtest {

// The whole text of a file (a template, a server's log); "" when it cannot be read.
std::string FileText(const std::filesystem::path& file);

}  // namespace orvella::loadtest
