#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/device.h"
#include "platform/engine/journal.h"
#include "platform/net/http_types.h"
#include "platform/net/transfer_worker.h"

namespace orvella {

// HTTP requests performed in the background, completed on the main thread.
// Send, Cancel, DeliverCompleted and InFlight belong to the main thread; the
// frame loop calls DeliverCompleted at the start of every frame and that is
// the only place where completion callbacks run and where finished requests
// are written to the journal ("http" channel, "REQUEST -> OUTCOME").
// While the device has no network (Reachability::None) a request fails at
// once with the error "offline", without any traffic; so does a request to a
// host under the reserved ".invalid" domain, as a host that was not found.
// When the network goes away, the requests under way fail "offline" in the
// next DeliverCompleted, as a phone's connections drop with it.
class HttpClient {
 public:
  using Completion = std::function<void(const HttpResponse&)>;

  HttpClient(HttpSettings settings, Journal& journal, const Device& device);
  // Stops every request; no callback runs afterwards.
  ~HttpClient() = default;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  RequestId Send(HttpRequest request, Completion onDone);
  // onDone never runs for a cancelled request; the journal notes the cancel.
  void Cancel(RequestId id);
  void DeliverCompleted();
  // Requests sent and not yet delivered or cancelled.
  size_t InFlight() const { return pending_.size(); }
  // Blocks until the background has finished every request (they still wait
  // for DeliverCompleted); false when maxSeconds ran out first. Lets a runner
  // make replies arrive in a chosen frame.
  bool WaitUntilSettled(double maxSeconds) { return worker_.WaitUntilIdle(maxSeconds); }

 private:
  static HttpResponse OfflineResponse();
  void FailInFlightOffline();

  struct Pending {
    std::string journalText;
    Completion onDone;
  };

  Journal& journal_;
  const Device& device_;
  RequestId lastId_ = kNoRequest;
  std::unordered_map<RequestId, Pending> pending_;
  std::vector<FinishedTransfer> failedAtOnce_;  // offline, or a name that never resolves
  TransferWorker worker_;  // last: stopped first, before the state it reports to
};

}  // namespace orvella
