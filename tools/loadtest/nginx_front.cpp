/*
 * Writes an nginx configuration into a temp folder, runs nginx on it as a child process and waits
 * until its port answers. The site part comes from the deployment's template with its marks filled
 * in; the main part is built here, so that logs, pid file and scratch folders all stay in the temp
 * folder.
 */
#include "tools/loadtest/nginx_front.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "platform/engine/temp_folder.h"
#include "tools/loadtest/child_process.h"
#include "tools/loadtest/file_text.h"
#include "tools/loadtest/free_port.h"

namespace orvella::loadtest {
namespace {

constexpr const char* kNginx = "/usr/sbin/nginx";
constexpr const char* kTypes = "/etc/nginx/mime.types";

void Replace(std::string& text, const std::string& mark, const std::string& value) {
  // The search goes on behind the inserted value, so a value that contains its own mark cannot
  // loop forever.
  for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
    text.replace(at, mark.size(), value);
}

// A bare TCP connect without TLS: it shows that something listens on the port, not that requests
// succeed.
bool Accepts(int port) {
  const int sock = socket(AF_INET, SOCK_STREAM, 0);
  if (sock < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(sock);
  return ok;
}

}  // namespace

std::optional<std::string> NginxFront::WhyUnavailable() {
  if (access(kNginx, X_OK) != 0) return std::string("no ") + kNginx + " (scripts/setup installs nginx)";
  return std::nullopt;
}

std::string FillSiteTemplate(const std::string& text, const NginxFrontOptions& options, int listenPort) {
  std::string servers;
  // One failure takes an instance out for a second, then it is tried again.
  for (const int p : options.instancePorts)
    servers += "    server 127.0.0.1:" + std::to_string(p) + " max_fails=1 fail_timeout=1s;\n";
  // Drops the last line's newline, so the list ends at its semicolon; with no instances it stays
  // empty.
  if (!servers.empty()) servers.pop_back();
  std::string site = text;
  Replace(site, "@UPSTREAM_SERVERS@", servers);
  Replace(site, "@LISTEN@", "127.0.0.1:" + std::to_string(listenPort));
  Replace(site, "@SERVER_NAME@", "localhost");
  // The closing @ keeps this mark from matching the start of @CERTIFICATE_KEY@.
  Replace(site, "@CERTIFICATE@", options.certFile.string());
  Replace(site, "@CERTIFICATE_KEY@", options.keyFile.string());
  Replace(site, "@CONTENT@", options.contentDir.string());
  Replace(site, "@UPSTREAM_CA@", options.upstreamCa.string());
  Replace(site, "@UPSTREAM_NAME@", "localhost");
  return site;
}

NginxFront::NginxFront(const NginxFrontOptions& options) : prefix_(std::make_unique<TempFolder>()) {
  if (const auto why = WhyUnavailable()) throw std::runtime_error(*why);
  const std::filesystem::path dir = prefix_->path();
  port_ = options.port != 0 ? options.port : FreeLoopbackPort();
  {
    // The temporary stream closes at the end of this statement, and the block closes the main
    // file, so both are fully on disk before nginx reads them.
    std::ofstream(dir / "site.conf") << FillSiteTemplate(FileText(options.siteTemplate), options, port_);
    std::ofstream main(dir / "nginx.conf");
    // As root nginx would hand its workers to "nobody", who cannot read a
    // private temp folder; the workers keep the caller's user instead.
    if (geteuid() == 0) main << "user root;\n";
    // In the foreground nginx stays our direct child, so Running and Stop act on its master
    // process.
    main << "daemon off;\n"
         << "worker_processes 2;\n"
         << "pid " << (dir / "nginx.pid").string() << ";\n"
         << "error_log " << (dir / "error.log").string() << " warn;\n"
         << "events { worker_connections 4096; }\n"
         << "http {\n"
         << (std::filesystem::exists(kTypes) ? std::string("  include ") + kTypes + ";\n" : std::string())
         << "  access_log off;\n";
    // Without these, nginx would use the scratch folders it was built with, outside the prefix.
    for (const char* kind : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
      main << "  " << kind << "_temp_path " << (dir / kind).string() << ";\n";
    main << "  include " << (dir / "site.conf").string() << ";\n}\n";
  }
  // The error log is also given as an argument, since nginx opens a log before it has read the
  // configuration.
  nginx_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{kNginx, "-p", dir.string(), "-e", (dir / "error.log").string(), "-c",
                               (dir / "nginx.conf").string()},
      dir / "output.log");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!Accepts(port_)) {
    // A bad configuration ends nginx at once, and checking the child reports that without sitting
    // out the 20 seconds. On a throw the child's own destructor kills an nginx that is still
    // running.
    if (!nginx_->Running() || std::chrono::steady_clock::now() > deadline)
      throw std::runtime_error("nginx did not start:\n" + FileText(dir / "error.log") + FileText(dir / "output.log"));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

NginxFront::~NginxFront() {
  // Stop also waits for the end, so the prefix folder is removed only after nginx has gone.
  if (nginx_) nginx_->Stop(SIGTERM);
}

}  // namespace orvella::loadtest
