#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvella {
class TempFolder;
}

namespace orvella::loadtest {

class ChildProcess;

struct NginxFrontOptions {
  int port = 0;                        // on 127.0.0.1; 0: a free one
  std::filesystem::path siteTemplate;  // server/deploy/orvella-site.conf
  std::filesystem::path contentDir;
  std::vector<int> instancePorts;      // content servers on 127.0.0.1
  std::filesystem::path certFile;      // what nginx shows its clients
  std::filesystem::path keyFile;
  std::filesystem::path upstreamCa;    // what it trusts the instances by
};

// nginx from its own temp prefix, on 127.0.0.1, with the
// deployment's site configuration filled in. Never reads or writes
// /etc/nginx beyond its list of file types, nor binds any other port.
class NginxFront {
 public:
  static std::optional<std::string> WhyUnavailable();

  // Throws std::runtime_error with nginx's log when it does not start.
  explicit NginxFront(const NginxFrontOptions& options);
  ~NginxFront();
  NginxFront(const NginxFront&) = delete;
  NginxFront& operator=(const NginxFront&) = delete;

  int port() const { return port_; }
  std::string baseUrl() const { return "https://127.0.0.1:" + std::to_string(port_); }

 private:
  std::unique_ptr<TempFolder> prefix_;
  std::unique_ptr<ChildProcess> nginx_;
  int port_ = 0;
};

// The site template with every @NAME@ replaced.
std::string FillSiteTemplate(const std::string& text, const NginxFrontOptions& options, int listenPort);

}  // namespace orvella::loadtest
