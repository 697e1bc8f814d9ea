/*
 * Answers GET requests with files of the content folder. The handler resolves the path, then picks
 * one of two ways: texts that take the base URL are read whole, as filling it in changes their
 * length, and others go out in chunks. A path that does not resolve gets a plain 404.
 */
#include "server/lib/content_routes.h"

#include <httplib.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "server/lib/content_files.h"

namespace orvella::server {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

void SendNotFound(httplib::Response& res) {
  res.status = 404;
  res.set_content("not found\n", "text/plain; charset=utf-8");
}

void SendWithBaseUrl(const std::filesystem::path& file, const std::string& baseUrl, httplib::Response& res) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return SendNotFound(res);  // gone or unreadable since the path was checked
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return SendNotFound(res);
  res.set_content(SubstituteBaseUrl(std::move(text), baseUrl), ContentTypeFor(file).c_str());
}

void SendStreamed(const std::filesystem::path& file, httplib::Response& res) {
  auto in = std::make_shared<std::ifstream>(file, std::ios::binary);
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (!*in || ec) return SendNotFound(res);
  // The provider is called after the handler has returned, so it shares ownership of the open
  // stream. A 150000-byte file leaves in pieces of 65536, 65536 and 18928 bytes.
  res.set_content_provider(
      static_cast<std::size_t>(size), ContentTypeFor(file).c_str(),
      [in](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        std::vector<char> buffer(std::min(length, kChunk));
        // A read that came up short leaves the stream failed, and seekg would then not move it.
        in->clear();
        in->seekg(static_cast<std::streamoff>(offset));
        in->read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = in->gcount();
        if (got <= 0) return false;  // the file shrank under us: end the response
        return sink.write(buffer.data(), static_cast<std::size_t>(got));
      });
}

}  // namespace

void AddContentRoutes(httplib::Server& server, const std::filesystem::path& root, const std::string& baseUrl) {
  // This matches every path and the library takes the first match, so GET routes with paths of
  // their own must be added earlier.
  server.Get(R"(/.*)", [root, baseUrl](const httplib::Request& req, httplib::Response& res) {
    const auto file = ResolveContentPath(root, req.path);
    if (!file) return SendNotFound(res);
    if (TakesBaseUrl(*file))
      SendWithBaseUrl(*file, baseUrl, res);
    else
      SendStreamed(*file, res);
  });
}

}  // namespace orvella::server
