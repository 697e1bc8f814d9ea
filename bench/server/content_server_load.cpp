// The content server under hostile load, in-process on 127.0.0.1.
// BM_RequestBesideIdleConnections/N: one normal request while N connections
// sit open sending nothing (before the bounds, 100 of them held every worker
// and a request waited 10 s or more). BM_KeylessHugePost: a POST declaring
// 500 MB without a key; "peak_rss_growth_mb" is how much the process's peak
// resident memory grew (before the bounds the server read the body whole:
// 832 MB). "status" 0: the server closed the connection under a client
// still sending, as it should.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/temp_folder.h"
#include "server/lib/content_server.h"

namespace orvella::server {
namespace {

struct Served {
  TempFolder temp;
  std::unique_ptr<ContentServer> server;

  Served() {
    std::filesystem::create_directories(temp.path() / "content");
    std::ofstream(temp.path() / "content" / "a.txt") << "a";
    ContentServerOptions options;
    options.contentDir = temp.path() / "content";
    options.certDir = temp.path() / "certs";
    options.statisticsKey = "6f1c2d3e-4a5b-4c6d-8e9f-0a1b2c3d4e5f";
    server = std::make_unique<ContentServer>(options);
    server->Start();
  }

  std::unique_ptr<httplib::SSLClient> Client() const {
    auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", server->port());
    client->set_ca_cert_path(server->caFile().c_str());
    client->enable_server_certificate_verification(true);
    client->set_read_timeout(30);
    return client;
  }
};

int OpenIdle(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  return fd;
}

long PeakResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

void BM_RequestBesideIdleConnections(benchmark::State& state) {
  Served served;
  auto client = served.Client();
  std::vector<int> idle;
  for (auto _ : state) {
    state.PauseTiming();
    for (int fd : idle) close(fd);
    idle.clear();
    for (int i = 0; i < state.range(0); ++i) idle.push_back(OpenIdle(served.server->port()));
    state.ResumeTiming();
    const auto res = client->Get("/a.txt");
    if (!res || res->body != "a") state.SkipWithError("no answer");
  }
  for (int fd : idle) close(fd);
}
BENCHMARK(BM_RequestBesideIdleConnections)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KeylessHugePost(benchmark::State& state) {
  Served served;
  const long before = PeakResidentKb();
  const std::string block(1 << 20, 'x');
  constexpr std::size_t kDeclared = 500u << 20;
  int status = 0;
  for (auto _ : state) {
    const auto res = served.Client()->Post(
        "/stats/login.php", kDeclared,
        [&](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          return sink.write(block.data(), std::min(length, block.size() - offset % block.size()));
        },
        "application/json");
    status = res ? res->status : 0;
  }
  state.counters["peak_rss_growth_mb"] = static_cast<double>(PeakResidentKb() - before) / 1024.0;
  state.counters["status"] = status;
}
BENCHMARK(BM_KeylessHugePost)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orvella::server
BENCHMARK_MAIN();
