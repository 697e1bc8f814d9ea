#pragma once
#include <filesystem>
#include <string>

namespace httplib {
class Server;
}

namespace orvella::server {

// GET for every file under root (canonical), at its path below root.
// .xml, .html and .json files go out with "${BASE_URL}" filled in; other
// files are streamed as they are.
void AddContentRoutes(httplib::Server& server, const std::filesystem::path& root, const std::string& baseUrl);

}  // namespace orvella::server
