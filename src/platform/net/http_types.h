#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orvella {

using RequestId = std::uint64_t;
constexpr RequestId kNoRequest = 0;

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  HeaderList headers;  // sent in this order
  std::string body;
  bool download = false;  // content file: no total time-out, only the low-speed limit
};

// Why a request got no answer, for callers that react to the kind of failure.
enum class TransportFailure { None, Offline, HostNotFound, TimedOut, Other };

struct HttpResponse {
  bool hasResponse = false;  // a server answered (any status)
  long status = 0;
  std::string statusLine;  // e.g. "HTTP/1.1 404 Not Found"
  std::string body;
  std::string error;  // why there is no response; empty when hasResponse
  TransportFailure failure = TransportFailure::None;
};

struct HttpSettings {
  std::string caFile;  // trusted certificates (PEM); empty: the system's store
  double connectTimeoutSeconds = 15;
  long lowSpeedLimitBytes = 1;  // a transfer slower than this per second ...
  double lowSpeedTimeSeconds = 30;  // ... for this long is dropped
  double totalTimeoutSeconds = 60;  // whole request, for non-downloads only
};

}  // namespace orvella
