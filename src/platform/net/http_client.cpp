#include "platform/net/http_client.h"

#include "platform/net/http_journal_text.h"
#include "platform/net/reserved_host.h"

#include <algorithm>
#include <optional>

namespace orvella {

HttpClient::HttpClient(HttpSettings settings, Journal& journal, const Device& device)
    : journal_(journal), device_(device), worker_(std::move(settings)) {}

RequestId HttpClient::Send(HttpRequest request, Completion onDone) {
  RequestId id = ++lastId_;
  pending_.emplace(id, Pending{JournalRequestText(request), std::move(onDone)});
  if (device_.reachability() == Reachability::None) {
    failedAtOnce_.push_back({id, OfflineResponse()});
  } else if (std::optional<std::string> host = ReservedInvalidHost(request.url)) {
    // Such a name never resolves: answer without asking a name server.
    HttpResponse unknown;
    unknown.error = "Could not resolve host: " + *host;
    unknown.failure = TransportFailure::HostNotFound;
    failedAtOnce_.push_back({id, std::move(unknown)});
  } else {
    worker_.Start(id, std::move(request));
  }
  return id;
}

HttpResponse HttpClient::OfflineResponse() {
  HttpResponse offline;
  offline.error = "offline";
  offline.failure = TransportFailure::Offline;
  return offline;
}

void HttpClient::FailInFlightOffline() {
  for (const auto& [id, pending] : pending_) {
    const bool failing = std::any_of(failedAtOnce_.begin(), failedAtOnce_.end(),
                                     [id = id](const FinishedTransfer& f) { return f.id == id; });
    if (failing) continue;
    worker_.Abort(id);
    failedAtOnce_.push_back({id, OfflineResponse()});
  }
}

void HttpClient::Cancel(RequestId id) {
  auto it = pending_.find(id);
  if (it == pending_.end()) return;
  journal_.Record(channel::kHttp, it->second.journalText + " -> cancelled");
  pending_.erase(it);
  worker_.Abort(id);
}

void HttpClient::DeliverCompleted() {
  if (device_.reachability() == Reachability::None) FailInFlightOffline();
  std::vector<FinishedTransfer> finished = std::exchange(failedAtOnce_, {});
  for (FinishedTransfer& done : worker_.TakeFinished()) finished.push_back(std::move(done));
  // Replies that came in during one frame are handed over in the order they
  // were asked for, not the order the network finished them: a scripted run
  // then reads the same every time.
  std::stable_sort(finished.begin(), finished.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  for (const FinishedTransfer& done : finished) {
    // A callback earlier in this loop may have cancelled this one.
    auto it = pending_.find(done.id);
    if (it == pending_.end()) continue;
    Pending pending = std::move(it->second);
    pending_.erase(it);
    journal_.Record(channel::kHttp, pending.journalText + " -> " + JournalOutcomeText(done.response));
    if (pending.onDone) pending.onDone(done.response);
  }
}

}  // namespace orvella
